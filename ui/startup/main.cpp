// Starts Tally Grid: the toolkit, the one window, and the event loop until the window closes.
#include <QApplication>
#include <QProcessEnvironment>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>

#include "ui/startup/platform_check.h"
#include "ui/startup/quit_on_sigterm.h"
#include "ui/startup/scale_check.h"
#include "ui/startup/standard_descriptors.h"
#include "ui/startup/startup_settings.h"
#include "ui/startup/window_icon.h"
#include "ui/window/tg.h"

namespace {

// One line on the error output, under the game's name.
void Tell(const QString& message) {
    std::fprintf(stderr, "tallygrid: %s\n", qPrintable(message));
}

// The toolkit's messages under the game's name, for the whole run. A fatal one (an unreachable
// display, a missing platform plugin, a window without a screen) would abort with a core dump;
// the player gets its message and a plain exit.
void ExitOnFatal(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    Tell(message);
    if (type == QtFatalMsg) {
        std::_Exit(EXIT_FAILURE);
    }
}

// Qt's own arguments may ask it to read any file (-stylesheet /dev/zero) until memory runs out.
// The exception is left uncaught, so that nothing is unwound: the toolkit's teardown, fontconfig's
// among it, does not survive running out of memory. The player gets a message and a plain exit.
[[noreturn]] void EndOnUncaught() {
    try {
        if (const std::exception_ptr uncaught = std::current_exception()) {
            std::rethrow_exception(uncaught);
        }
    } catch (const std::bad_alloc&) {
        std::fputs("tallygrid: out of memory.\n", stderr);
        std::_Exit(EXIT_FAILURE);
    } catch (...) {
        std::abort();
    }
    std::abort();
}

int Refuse(const QString& problem) {
    Tell(problem);
    return EXIT_FAILURE;
}

int Run(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const QString problem = ui::DisplayProblem(arguments, environment); !problem.isEmpty()) {
        return Refuse(problem);
    }
    if (const QString problem = ui::ScaleProblem(environment); !problem.isEmpty()) {
        return Refuse(problem);
    }
    qInstallMessageHandler(ExitOnFatal);
    // Qt reads these settings while the application is built; then they are taken back.
    std::optional<ui::StartupSettings> settings(std::in_place, arguments);
    QApplication app(argc, argv);
    settings.reset();
    if (QGuiApplication::primaryScreen() == nullptr) {
        // Ended at once, as after a fatal message: such a platform (linuxfb) is not taken down
        // cleanly, its input handler being one that Qt never frees.
        std::_Exit(Refuse(QStringLiteral("the %1 platform offers no screen to show the window on.")
                              .arg(QGuiApplication::platformName())));
    }
    QApplication::setApplicationName(QStringLiteral("tallygrid"));
    QApplication::setApplicationVersion(QStringLiteral(TALLYGRID_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TALLYGRID_APP_ID));
    ui::QuitOnSigterm(app);

    TfTG fTG;
    ui::InstallWindowIcon(fTG);
    fTG.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    ui::OpenStandardDescriptors();
    std::set_terminate(EndOnUncaught);
    return Run(argc, argv);
}
