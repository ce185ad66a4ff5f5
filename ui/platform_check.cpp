// The display check: the platform Qt will choose, and whether it has a desktop session to use.
#include "ui/platform_check.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <sstream>
#include <string>

namespace ui {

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

}  // namespace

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

}  // namespace ui
