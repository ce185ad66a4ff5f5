// The window's size at the factor QT_SCALE_FACTOR asks for, against what a screen can take.
#include "ui/startup/scale_check.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

#include "ui/window/layout.h"

namespace ui {

namespace {

// X's limit on a window's side.
constexpr int kLongestSide = 32767;
// The window's backing store at four bytes a pixel stays within this; at factor 10 it takes
// 227 MB.
constexpr double kMostPixelBytes = 256.0 * 1024 * 1024;
// The window with its menu bar.
constexpr int kWindowWidth = layout::kClientWidth;
constexpr int kWindowHeight = layout::kClientHeight + 25;

}  // namespace

QString ScaleProblem() {
    const char* const variable = "QT_SCALE_FACTOR";
    if (!qEnvironmentVariableIsSet(variable)) {
        return {};
    }
    // Qt reads the factor the same way and ignores a value that is not a number.
    const QString value = qEnvironmentVariable(variable);
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    if (!isNumber) {
        return {};
    }
    const double width = std::round(kWindowWidth * factor);
    const double height = std::round(kWindowHeight * factor);
    QString reason;
    if (!std::isfinite(factor) || factor <= 0) {
        reason = QStringLiteral("it is not a number above 0");
    } else if (width < 1 || height < 1) {
        reason = QStringLiteral("the window would be smaller than one pixel");
    } else if (std::max(width, height) > kLongestSide) {
        reason = QStringLiteral("the window would be larger than %1 pixels, the most X allows")
                     .arg(kLongestSide);
    } else if (width * height * 4 > kMostPixelBytes) {
        reason = QStringLiteral("the window would be %1 x %2 pixels, more than 256 MiB")
                     .arg(width, 0, 'f', 0)
                     .arg(height, 0, 'f', 0);
    } else {
        return {};
    }
    return QStringLiteral("QT_SCALE_FACTOR=%1 cannot be used: %2; use a factor from 0.01 to 10.")
        .arg(value, reason);
}

}  // namespace ui
