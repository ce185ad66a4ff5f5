// The QT_SCALE_FACTOR check: which factors start the game, and that a refusal's stated range is
// the one the check applies.
#include <QRegularExpression>
#include <QTest>

#include "ui/startup/scale_check.h"

namespace {

// The range a refusal names, "from LOW to HIGH".
struct Range {
    double low = 0;
    double high = 0;
};

Range StatedRange(const QString& refusal) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("use a factor from ([0-9.]+) to ([0-9.]+)"))
            .match(refusal);
    if (!match.hasMatch()) {
        return {};
    }
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

QString ProblemWith(const QByteArray& value) {
    qputenv("QT_SCALE_FACTOR", value);
    const QString problem = ui::ScaleProblem();
    qunsetenv("QT_SCALE_FACTOR");
    return problem;
}

}  // namespace

class ScaleCheckTest final : public QObject {
    Q_OBJECT

  private slots:
    void factors_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("refused");
        // The window's own size and four times it, and factors in between, start the game.
        for (const char* usable : {"1", "1.0", "1.25", "2", "3", "4", "4.0"}) {
            QTest::newRow(usable) << QByteArray(usable) << false;
        }
        // Qt ignores what is not a number, and so does the check.
        for (const char* ignored : {"", "abc", "2x"}) {
            QTest::addRow("ignored '%s'", ignored) << QByteArray(ignored) << false;
        }
        // A window of 1 x 1, one drawn broken below its own size, one of 8706 x 6666 pixels, and
        // factors that are no size at all.
        for (const char* unusable : {"0.001", "0.01", "0.5", "0.75", "0.99", "4.01", "5", "10",
                                     "10.1", "0", "-1", "inf", "nan"}) {
            QTest::newRow(unusable) << QByteArray(unusable) << true;
        }
    }

    void factors() {
        QFETCH(QByteArray, value);
        QFETCH(bool, refused);
        const QString problem = ProblemWith(value);
        QCOMPARE(!problem.isEmpty(), refused);
        if (!refused) {
            return;
        }
        QVERIFY2(problem.startsWith(QStringLiteral("QT_SCALE_FACTOR=%1 cannot be used: ")
                                        .arg(QString::fromLatin1(value))),
                 qPrintable(problem));
        QVERIFY(!problem.contains(u'\n'));
        // The refused factor lies outside the range the refusal names, and both ends of that
        // range start the game.
        const Range range = StatedRange(problem);
        QVERIFY2(range.low > 0 && range.low < range.high, qPrintable(problem));
        const double factor = value.toDouble();
        QVERIFY(!(factor >= range.low && factor <= range.high));
        QCOMPARE(ProblemWith(QByteArray::number(range.low)), QString());
        QCOMPARE(ProblemWith(QByteArray::number(range.high)), QString());
    }

    void unsetStarts() {
        qunsetenv("QT_SCALE_FACTOR");
        QCOMPARE(ui::ScaleProblem(), QString());
    }
};

QTEST_GUILESS_MAIN(ScaleCheckTest)
#include "scale_check_test.moc"
