// Starts Tally Grid: the toolkit, the one window, and the event loop until the window closes.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/platform_check.h"
#include "ui/quit_on_sigterm.h"
#include "ui/startup_settings.h"
#include "ui/tg.h"
#include "ui/window_icon.h"

namespace {

// A toolkit that cannot start (an unreachable display, a missing platform plugin) reports a
// fatal message and would abort with a core dump; the player gets its message and a plain exit.
void ExitOnFatal(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    std::fprintf(stderr, "tallygrid: %s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!ui::HasDisplay(argc, argv)) {
        std::fputs(
            "tallygrid: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "start Tally Grid from a desktop session.\n",
            stderr);
        return EXIT_FAILURE;
    }
    // Qt reads these settings while the application is built; then they are taken back.
    std::optional<ui::StartupSettings> settings(std::in_place);
    qInstallMessageHandler(ExitOnFatal);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    settings.reset();
    QApplication::setApplicationName(QStringLiteral("tallygrid"));
    QApplication::setApplicationVersion(QStringLiteral(TALLYGRID_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TALLYGRID_APP_ID));
    ui::QuitOnSigterm(app);

    TfTG fTG;
    ui::InstallWindowIcon(fTG);
    fTG.show();
    return app.exec();
}
