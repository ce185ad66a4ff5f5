// Starts Tally Grid: the toolkit, the one window, and the event loop until the window closes.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/tg.h"

namespace {

// Qt picks its platform from QT_QPA_PLATFORM or a -platform argument; without either it needs a
// desktop session to talk to.
bool HasDisplay(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
    return false;
}

// A toolkit that cannot start (an unreachable display, a missing platform plugin) reports a
// fatal message and would abort with a core dump; the player gets its message and a plain exit.
void ExitOnFatal(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    std::fprintf(stderr, "tallygrid: %s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::_Exit(EXIT_FAILURE);
    }
}

// The layout's pixels are used as they stand, whatever DPI the desktop reports (Xft.dpi, the
// screen's physical size). Qt reads this once, when it creates the platform, and has no other
// switch for it; a person's own setting wins, and a scale asked for with QT_SCALE_FACTOR still
// applies. Returns whether the setting was made here.
bool KeepLayoutPixels() {
    return !qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING") &&
           qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

// The window takes no typed text, so it needs no input method, and loading Qt's default one (the
// compose module) is start-up work for nothing. An input method the player chose is kept.
// Returns whether Qt was asked for none.
bool SkipInputMethod() {
    return !qEnvironmentVariableIsSet("QT_IM_MODULE") && qputenv("QT_IM_MODULE", "none");
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay(argc, argv)) {
        std::fputs(
            "tallygrid: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "start Tally Grid from a desktop session.\n",
            stderr);
        return EXIT_FAILURE;
    }
    const bool layoutPixels = KeepLayoutPixels();
    qInstallMessageHandler(ExitOnFatal);
    const bool noInputMethod = SkipInputMethod();
    QApplication app(argc, argv);
    // The toolkit has chosen; programs the game starts, such as the browser, get the player's own
    // environment.
    if (noInputMethod) {
        qunsetenv("QT_IM_MODULE");
    }
    if (layoutPixels) {
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    }
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName(QStringLiteral("tallygrid"));
    QApplication::setApplicationVersion(QStringLiteral(TALLYGRID_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TALLYGRID_APP_ID));

    TfTG fTG;
    fTG.show();
    return app.exec();
}
