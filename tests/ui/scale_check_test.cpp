// The scale check: which scales start the game, alone and multiplied together, and that a
// refusal names the settings at fault and a range the check accepts at both ends.
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <initializer_list>

#include "ui/startup/scale_check.h"

namespace {

// The range a refusal names, "from LOW to HIGH".
struct Range {
    double low = 0;
    double high = 0;
};

Range StatedRange(const QString& refusal, const QString& what) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("use a %1 from ([0-9.]+) to ([0-9.]+)").arg(what))
            .match(refusal);
    if (!match.hasMatch()) {
        return {};
    }
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// An environment of NAME=VALUE settings, split at spaces, and nothing else.
QProcessEnvironment Environment(const QString& settings) {
    QProcessEnvironment environment(QProcessEnvironment::InheritFromParent);
    environment.clear();
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = setting.indexOf(u'=');
        environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    return environment;
}

QString ProblemWith(const QString& name, const QString& value) {
    QProcessEnvironment environment = Environment({});
    environment.insert(name, value);
    return ui::ScaleProblem(environment);
}

// Checks a refusal of NAME=VALUE alone: one line naming the setting, the value outside the range
// it states, and both ends of that range starting the game.
void CheckAloneRefused(const QString& name, const QString& value, const QString& what) {
    const QString problem = ProblemWith(name, value);
    QVERIFY2(problem.startsWith(QStringLiteral("%1=%2 cannot be used: ").arg(name, value)),
             qPrintable(problem));
    QVERIFY(!problem.contains(u'\n'));
    const Range range = StatedRange(problem, what);
    QVERIFY2(range.low > 0 && range.low < range.high, qPrintable(problem));
    bool isNumber = false;
    const double refused =
        what == QLatin1StringView("factor") ? value.toDouble(&isNumber) : value.toInt(&isNumber, 0);
    QVERIFY(isNumber);
    QVERIFY(!(refused >= range.low && refused <= range.high));
    QCOMPARE(ProblemWith(name, QString::number(range.low)), QString());
    QCOMPARE(ProblemWith(name, QString::number(range.high)), QString());
}

}  // namespace

class ScaleCheckTest final : public QObject {
    Q_OBJECT

  private slots:
    // Each setting alone. The window's own size and four times it, and factors in between, start
    // the game; so does a forced font DPI from 96 to four times that, which sizes the menus' and
    // boxes' text. Qt ignores what is not a number, and so does the check; it reads a DPI as an
    // integer in C's notation alone.
    void alone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("what");
        struct Values {
            const char* name;
            const char* what;
            std::initializer_list<const char*> usable;
            std::initializer_list<const char*> ignored;
            std::initializer_list<const char*> unusable;
        };
        // Factors of a window of 1 x 1, of one drawn broken below its own size, of one of
        // 8706 x 6666 pixels, and factors that are no size at all; DPIs of menus taller than a
        // screen and of text too small to read.
        const Values settings[] = {
            {"QT_SCALE_FACTOR",
             "factor",
             {"1", "1.0", "1.25", "2", "3", "4", "4.0"},
             {"", "abc", "2x"},
             {"0.001", "0.01", "0.5", "0.75", "0.99", "4.01", "5", "10", "10.1", "0", "-1", "inf",
              "nan"}},
            {"QT_FONT_DPI",
             "font DPI",
             {"96", "120", "192", "384", "0x60", "0600"},
             {"", "abc", "120.5", "1000.0", "1e3"},
             {"1000", "0x400", "01750", "+1000", "385", "95", "48", "1", "0", "-96"}},
        };
        for (const Values& setting : settings) {
            const auto add = [&setting](const char* value, bool refused) {
                QTest::addRow("%s='%s'", setting.name, value)
                    << QString::fromLatin1(setting.name) << QString::fromLatin1(value) << refused
                    << QString::fromLatin1(setting.what);
            };
            for (const char* value : setting.usable) {
                add(value, false);
            }
            for (const char* value : setting.ignored) {
                add(value, false);
            }
            for (const char* value : setting.unusable) {
                add(value, true);
            }
        }
    }

    void alone() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        QFETCH(QString, what);
        QCOMPARE(!ProblemWith(name, value).isEmpty(), refused);
        if (refused) {
            CheckAloneRefused(name, value, what);
        }
    }

    // Qt multiplies QT_SCALE_FACTOR by the screen's own factor, and by the forced DPI over 96
    // where high-DPI scaling is on. `refused` names the settings whose product is at fault, and
    // `size` the window it would make.
    void factorsTogether_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("size");
        const QString none;
        const QString screens = QStringLiteral("QT_SCREEN_SCALE_FACTORS=");
        QTest::newRow("nothing") << "" << none << none;
        QTest::newRow("screen factor") << screens + "2" << none << none;
        QTest::newRow("list by order") << screens + "1;2;4" << none << none;
        QTest::newRow("list by name") << screens + "screen=3;HDMI-1=1.5" << none << none;
        QTest::newRow("product of four") << "QT_SCALE_FACTOR=2 " + screens + "2" << none << none;
        QTest::newRow("product of one") << "QT_SCALE_FACTOR=4 " + screens + "0.25" << none << none;
        QTest::newRow("no numbers") << screens + "abc;3x;=;;" << none << none;
        QTest::newRow("dpi scaling times two")
            << "QT_ENABLE_HIGHDPI_SCALING=1 QT_FONT_DPI=192 QT_SCALE_FACTOR=2" << none << none;
        // The game turns high-DPI scaling off, and then the DPI sizes the text alone.
        QTest::newRow("dpi without scaling")
            << "QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=384 QT_SCALE_FACTOR=4" << none << none;
        QTest::newRow("dpi with scaling not a number")
            << "QT_ENABLE_HIGHDPI_SCALING=on QT_FONT_DPI=384 QT_SCALE_FACTOR=4" << none << none;

        QTest::newRow("sixteen") << "QT_SCALE_FACTOR=4 " + screens + "4"
                                 << "QT_SCALE_FACTOR=4 with " + screens + "4"
                                 << "13792 x 10560";
        QTest::newRow("screen nine") << screens + "9" << screens + "9"
                                     << "7758 x 5940";
        QTest::newRow("second screen nine") << screens + "1;9" << screens + "1;9"
                                            << "7758 x 5940";
        QTest::newRow("named screen half") << screens + "screen=0.5" << screens + "screen=0.5"
                                           << "431 x 330";
        // Qt skips what is not a number and gives the next factor to the first screen.
        QTest::newRow("after no number") << screens + "abc;5" << screens + "abc;5"
                                         << "4310 x 3300";
        QTest::newRow("product of four and a half") << "QT_SCALE_FACTOR=3 " + screens + "1;1.5"
                                                    << "QT_SCALE_FACTOR=3 with " + screens + "1;1.5"
                                                    << "3879 x 2970";
        // A screen the list leaves out gets QT_SCALE_FACTOR alone.
        QTest::newRow("half on other screens") << "QT_SCALE_FACTOR=0.5 " + screens + "2"
                                               << "QT_SCALE_FACTOR=0.5"
                                               << "431 x 330";
        for (const char* noSize : {"0", "-2", "inf", "nan", "2;0"}) {
            QTest::addRow("screen factor %s", noSize)
                << screens + noSize << screens + noSize << none;
        }
        QTest::newRow("dpi scaling times eight")
            << "QT_ENABLE_HIGHDPI_SCALING=1 QT_FONT_DPI=384 QT_SCALE_FACTOR=2"
            << "QT_SCALE_FACTOR=2 with QT_FONT_DPI=384"
            << "6896 x 5280";
        QTest::newRow("dpi scaling times six")
            << "QT_ENABLE_HIGHDPI_SCALING=1 QT_FONT_DPI=192 " + screens + "3"
            << "QT_FONT_DPI=192 with " + screens + "3"
            << "5172 x 3960";
        QTest::newRow("dpi scaling out of range") << "QT_ENABLE_HIGHDPI_SCALING=1 QT_FONT_DPI=1000"
                                                  << "QT_FONT_DPI=1000" << none;
    }

    void factorsTogether() {
        QFETCH(QString, settings);
        QFETCH(QString, refused);
        QFETCH(QString, size);
        const QString problem = ui::ScaleProblem(Environment(settings));
        if (refused.isEmpty()) {
            QCOMPARE(problem, QString());
            return;
        }
        QVERIFY2(problem.startsWith(refused + QStringLiteral(" cannot be used: ")),
                 qPrintable(problem));
        QVERIFY(!problem.contains(u'\n'));
        if (!size.isEmpty()) {
            QVERIFY2(problem.contains(QStringLiteral("the window would be %1 pixels").arg(size)),
                     qPrintable(problem));
        }
    }
};

QTEST_GUILESS_MAIN(ScaleCheckTest)
#include "scale_check_test.moc"
