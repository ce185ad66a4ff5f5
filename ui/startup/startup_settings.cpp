// The DPI, input-method and platform settings made before Qt starts.
#include "ui/startup/startup_settings.h"

#include <QProcessEnvironment>
#include <QtGlobal>

#include "ui/startup/platform_check.h"

namespace ui {

namespace {

// Whether Qt reads QT_ENABLE_HIGHDPI_SCALING as the player's choice: Qt takes it as a number and
// treats a value that is not one (empty, "abc") as if it were unset.
bool PlayerChoseDpiScaling() {
    bool isNumber = false;
    qEnvironmentVariableIntValue("QT_ENABLE_HIGHDPI_SCALING", &isNumber);
    return isNumber;
}

}  // namespace

StartupSettings::StartupSettings(const QStringList& arguments) {
    // The layout's pixels are used as they stand, whatever DPI the desktop reports (Xft.dpi, the
    // screen's physical size). Qt reads this once, when it creates the platform, and has no other
    // switch for it; a scale asked for with QT_SCALE_FACTOR still applies.
    if (!PlayerChoseDpiScaling()) {
        Set("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    // The window takes no typed text, so it needs no input method, and loading Qt's default one
    // (the compose module) is start-up work for nothing.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE")) {
        Set("QT_IM_MODULE", "none");
    }
    // In a Wayland session Qt would run natively on Wayland, where the compositor alone places
    // the window and its boxes; with XWayland at hand the window keeps the described place.
    const QString platform = DefaultPlatform(arguments, QProcessEnvironment::systemEnvironment());
    if (!platform.isEmpty()) {
        Set("QT_QPA_PLATFORM", platform.toLocal8Bit());
    }
}

StartupSettings::~StartupSettings() {
    // Undone last to first, so a name set twice gets back its first value. Reverse iterators, as
    // clang 14 cannot build std::views::reverse from libstdc++ 12.
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
        if (const std::optional<QByteArray>& before = made->before) {
            qputenv(made->name, *before);
        } else {
            qunsetenv(made->name);
        }
    }
}

void StartupSettings::Set(const char* name, const QByteArray& value) {
    made_.push_back(
        {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv(name, value);
}

}  // namespace ui
