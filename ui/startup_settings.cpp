// The DPI and input-method settings made before Qt starts.
#include "ui/startup_settings.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

namespace {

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

StartupSettings::StartupSettings()
    : layoutPixels_(KeepLayoutPixels()), noInputMethod_(SkipInputMethod()) {}

StartupSettings::~StartupSettings() {
    if (noInputMethod_) {
        qunsetenv("QT_IM_MODULE");
    }
    if (layoutPixels_) {
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    }
}

}  // namespace ui
