// Starts Tally Grid: the toolkit, the one window, and the event loop until the window closes.
#include <QApplication>

#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "ui/tg.h"

namespace {

// Qt takes its own options with one dash or two.
bool IsQtOption(const char* argument, const char* name) {
    if (argument[0] == '-' && argument[1] == '-') {
        ++argument;
    }
    return argument[0] == '-' && std::strcmp(argument + 1, name) == 0;
}

// The platform Qt will use: the last -platform argument, else QT_QPA_PLATFORM, else empty for
// Qt's own default. Qt reads the same places in the same order.
std::string ChosenPlatform(int argc, char** argv) {
    std::string chosen = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    for (int i = 1; i + 1 < argc; ++i) {
        if (IsQtOption(argv[i], "platform")) {
            chosen = argv[++i];
        }
    }
    return chosen;
}

bool HasX11Display(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (IsQtOption(argv[i], "display")) {
            return true;
        }
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// A Wayland client without WAYLAND_DISPLAY tries the compositor's usual socket.
bool HasWaylandDisplay() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/wayland-0"));
}

// False only when every platform that may be tried needs a desktop session and finds none; the
// offscreen, framebuffer and other platforms start without one, and a name Qt does not know is
// left to Qt to report. A choice may list fallbacks ("wayland;xcb") and carry options after ':'.
bool HasDisplay(int argc, char** argv) {
    const std::string chosen = ChosenPlatform(argc, argv);
    if (chosen.empty()) {
        return HasX11Display(argc, argv) || HasWaylandDisplay();
    }
    std::istringstream candidates(chosen);
    for (std::string candidate; std::getline(candidates, candidate, ';');) {
        const std::string name = candidate.substr(0, candidate.find(':'));
        const bool usable = name == "xcb"                 ? HasX11Display(argc, argv)
                            : name.starts_with("wayland") ? HasWaylandDisplay()
                                                          : true;
        if (usable) {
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

// The X11 plugin stops adding sizes to the window's icon once one is too large for the property,
// leaving out the rest, the small ones among them; task bars and switchers show no larger one.
constexpr int kLargestWindowIcon = 128;

// The installed theme's icon, which a desktop theme may restyle; without one (run from the build
// folder, or not installed) the copy built into the program, in every size it has.
QIcon WindowIcon() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral(TALLYGRID_APP_ID));
    QIcon icon;
    if (themed.isNull()) {
        QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral(TALLYGRID_APP_ID ".png")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            icon.addFile(files.next());
        }
        return icon;
    }
    for (const QSize& size : themed.availableSizes()) {
        if (size.width() <= kLargestWindowIcon) {
            icon.addPixmap(themed.pixmap(size));
        }
    }
    // A copy that lists no fixed size (a scalable one, say) is left for Qt to size.
    return icon.isNull() ? themed : icon;
}

// SIGTERM (the session ending, a plain `kill`) ends the game as Puzzle > Exit does. The handler
// only wakes the event loop through a pipe, about all a signal handler may safely do.
int sigtermPipe[2] = {-1, -1};

void WakeOnSigterm(int /*signal*/) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(sigtermPipe[1], &byte, 1);
}

bool CatchSigterm() {
    if (pipe2(sigtermPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = WakeOnSigterm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0;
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
    QApplication::setWindowIcon(WindowIcon());

    std::optional<QSocketNotifier> sigterm;
    if (CatchSigterm()) {
        sigterm.emplace(sigtermPipe[0], QSocketNotifier::Read);
        QObject::connect(&*sigterm, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }

    TfTG fTG;
    fTG.show();
    return app.exec();
}
