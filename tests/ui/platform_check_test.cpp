// The platform choice and the display check, read from command lines and environments as Qt reads
// them.
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "ui/startup/platform_check.h"

namespace {

// A command line after the program's name, split at spaces.
QStringList CommandLine(const QString& arguments) {
    // Splitting at spaces knows no quoting, so no argument in a row can contain a space.
    // "-platform offscreen" gives three entries, the program's name first, as in argv.
    return QStringList{QStringLiteral("tallygrid")} + arguments.split(u' ', Qt::SkipEmptyParts);
}

// An environment of NAME=VALUE settings, split at spaces; "@runtime" stands for a folder that
// holds a compositor's usual socket, wayland-0.
QProcessEnvironment Environment(const QString& settings, const QString& runtime) {
    QProcessEnvironment environment(QProcessEnvironment::InheritFromParent);
    environment.clear();
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts)) {
        // Only the first equals sign separates, so a value may contain more of them:
        // "QT_QPA_PLATFORM=Xcb:foo=1" sets the value "Xcb:foo=1". "DISPLAY=" sets the variable to
        // an empty value, which is different from leaving it out.
        const qsizetype equals = setting.indexOf(u'=');
        environment.insert(setting.left(equals),
                           setting.mid(equals + 1).replace(QStringLiteral("@runtime"), runtime));
    }
    return environment;
}

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for every
// row added there.
class PlatformCheckTest final : public QObject {
    Q_OBJECT

  private:
    // Shared by both tests as the folder behind "@runtime"; it is deleted together with the test
    // object.
    QTemporaryDir runtime_;

  private slots:
    void initTestCase() {
        // Runs once before the other slots, and a failure here keeps them from running. The socket
        // is an ordinary file that nothing listens on, so rows using it can only depend on its
        // being there, not on a connection.
        QVERIFY(runtime_.isValid());
        QFile socket(runtime_.filePath(QStringLiteral("wayland-0")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }

    // The first two columns are input; "chosen" is compared with ChosenPlatform and "asked" with
    // DefaultPlatform. Values are streamed in the order the columns are added, and the column
    // names must match those in QFETCH.
    void readsTheChoiceAsQtDoes_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("asked");

        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("X display") << ""
                                   << "DISPLAY=:0"
                                   << ""
                                   << "xcb";
        // DISPLAY decides even in a Wayland session: xcb is asked for although WAYLAND_DISPLAY is
        // set as well.
        QTest::newRow("Wayland session with XWayland")
            << ""
            << "DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland"
            << ""
            << "xcb";
        QTest::newRow("Wayland session alone") << ""
                                               << "WAYLAND_DISPLAY=wayland-0"
                                               << ""
                                               << "";
        QTest::newRow("variable") << ""
                                  << "QT_QPA_PLATFORM=wayland DISPLAY=:0"
                                  << "wayland"
                                  << "";
        // A variable that is set but empty chooses nothing, so DISPLAY still leads to xcb.
        QTest::newRow("empty variable") << ""
                                        << "QT_QPA_PLATFORM= DISPLAY=:0"
                                        << ""
                                        << "xcb";
        // The command line wins over QT_QPA_PLATFORM, and two dashes work as well as one.
        QTest::newRow("argument over variable") << "--platform offscreen"
                                                << "QT_QPA_PLATFORM=xcb"
                                                << "offscreen"
                                                << "";
        QTest::newRow("last argument") << "-platform minimal -platform offscreen"
                                       << ""
                                       << "offscreen"
                                       << "";
        // With nothing after it, -platform does not cancel the variable, and xcb stands.
        QTest::newRow("argument without value") << "-platform"
                                                << "QT_QPA_PLATFORM=xcb"
                                                << "xcb"
                                                << "";
        QTest::newRow("not an option") << "platform offscreen"
                                       << ""
                                       << ""
                                       << "";
        // -qwindowtitle takes the next argument whatever it looks like. Here that is "-platform",
        // which leaves "offscreen" as a stray word, and DISPLAY leads to xcb.
        QTest::newRow("value of another option") << "-qwindowtitle -platform offscreen"
                                                 << "DISPLAY=:0"
                                                 << ""
                                                 << "xcb";
        QTest::newRow("-title takes a value on xcb") << "-title -platform offscreen"
                                                     << ""
                                                     << ""
                                                     << "";
        // Whether -title takes a value depends on the platform. With only WAYLAND_DISPLAY set it
        // is passed over, so the -platform after it counts and offscreen is chosen.
        QTest::newRow("-title is no option off xcb") << "-title -platform offscreen"
                                                     << "WAYLAND_DISPLAY=wayland-0"
                                                     << "offscreen"
                                                     << "";
        // Once an argument has chosen xcb, -title takes a value again: the second "-platform" is a
        // title, and xcb stays.
        QTest::newRow("-title after choosing xcb") << "-platform xcb -title -platform"
                                                   << ""
                                                   << "xcb"
                                                   << "";
    }

    void readsTheChoiceAsQtDoes() {
        QFETCH(QString, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, chosen);
        QFETCH(QString, asked);
        const QStringList commandLine = CommandLine(arguments);
        const QProcessEnvironment settings = Environment(environment, runtime_.path());
        QCOMPARE(ui::ChosenPlatform(commandLine, settings), chosen);
        QCOMPARE(ui::DefaultPlatform(commandLine, settings), asked);
    }

    // The "problem" column holds a part of the expected message, not all of it, so wording around
    // that part may change without touching the rows.
    void namesWhatIsMissing_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("problem");

        // The closing "; " belongs to what is looked for, so this sentence must be followed by a
        // separator.
        const QString neither =
            QStringLiteral("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); ");
        const QString x =
            QStringLiteral("the xcb platform needs an X display (DISPLAY is not set)");
        const QString wayland = QStringLiteral(
            "the wayland platform needs a Wayland display (WAYLAND_DISPLAY is not set)");

        QTest::newRow("nothing") << ""
                                 << "" << neither;
        QTest::newRow("X display") << ""
                                   << "DISPLAY=:0"
                                   << "";
        QTest::newRow("X display argument") << "-display :0"
                                            << ""
                                            << "";
        QTest::newRow("Wayland display") << ""
                                         << "WAYLAND_DISPLAY=wayland-0"
                                         << "";
        QTest::newRow("Wayland session, usual socket")
            << ""
            << "XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=@runtime"
            << "";
        // The session type is the same as in the row above, but the runtime folder does not exist,
        // so no socket is found and both variables are reported.
        QTest::newRow("Wayland session, no socket")
            << ""
            << "XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=/nonexistent" << neither;
        // Outside a Wayland session Qt tries xcb alone.
        QTest::newRow("usual socket, no session") << ""
                                                  << "XDG_RUNTIME_DIR=@runtime" << neither;
        // A display of the other kind does not help: DISPLAY is set, yet the named platform lacks
        // its own.
        QTest::newRow("wayland with only X") << "--platform wayland"
                                             << "DISPLAY=:0" << wayland;
        QTest::newRow("wayland, usual socket") << "--platform wayland"
                                               << "XDG_RUNTIME_DIR=@runtime"
                                               << "";
        QTest::newRow("xcb with only Wayland") << "--platform xcb"
                                               << "WAYLAND_DISPLAY=wayland-0" << x;
        // Names are matched without regard to case, and the message gives the lower-case form.
        QTest::newRow("upper case") << "--platform XCB"
                                    << "" << x;
        // The part before the colon is empty and is passed over, so xcb is taken as the platform's
        // name.
        QTest::newRow("empty name before options") << ""
                                                   << "QT_QPA_PLATFORM=:xcb" << x;
        // Here the colon ends the name: "foo=1" is an option for the platform and plays no part in
        // the check.
        QTest::newRow("options") << ""
                                 << "QT_QPA_PLATFORM=Xcb:foo=1" << x;
        // An empty DISPLAY is as useless as a missing one but is worded differently, so the player
        // can tell which it is.
        QTest::newRow("empty DISPLAY") << "-platform xcb"
                                       << "DISPLAY="
                                       << "(DISPLAY is empty)";
        QTest::newRow("xcb with -display") << "-platform xcb -display :0"
                                           << ""
                                           << "";
        // The message keeps the full name wayland-egl, so the wayland text above would not match.
        QTest::newRow("wayland-egl") << "-platform wayland-egl"
                                     << ""
                                     << "the wayland-egl platform needs a Wayland display";
        // Semicolons separate platforms to try in turn. The empty entry between the two is
        // skipped, and the problems of xcb and wayland are joined in list order.
        QTest::newRow("both missing") << "-platform xcb;;wayland"
                                      << "" << x + QStringLiteral("; ") + wayland;
        QTest::newRow("fallback without display") << "-platform xcb;offscreen"
                                                  << ""
                                                  << "";
        QTest::newRow("offscreen") << "-platform offscreen"
                                   << ""
                                   << "";
        QTest::newRow("unknown, left to Qt") << "-platform no-such-platform"
                                             << ""
                                             << "";
        QTest::newRow("separators only, left to Qt") << "-platform ;"
                                                     << ""
                                                     << "";
    }

    void namesWhatIsMissing() {
        QFETCH(QString, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, problem);
        const QString found =
            ui::DisplayProblem(CommandLine(arguments), Environment(environment, runtime_.path()));
        // Every string contains the empty string, so without this branch a row that expects no
        // problem would pass whatever was reported.
        if (problem.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found));
        } else {
            QVERIFY2(found.contains(problem), qPrintable(found));
        }
    }
};

// Runs without an application object, so Qt loads no platform itself and the test needs no
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_APPLESS_MAIN(PlatformCheckTest)
#include "platform_check_test.moc"
