// The window's size at the factor QT_SCALE_FACTOR asks for, against the sizes a player can use.
#include "ui/startup/scale_check.h"

#include <QtGlobal>

#include <cmath>

#include "ui/window/layout.h"
#include "ui/window/menu_bar_style.h"

namespace ui {

namespace {

// Below its own size Qt 6.4 draws a window broken (a widget's fill as a black block, texts cut
// short, buttons gone), and at its own size the window already fits every screen; at four times
// its size it is 3448 x 2640, which still fits a 5K screen (5120 x 2880) whole, and four is as
// far as desktops' own scale settings go.
constexpr double kLeastFactor = 1;
constexpr double kMostFactor = 4;
// The window with its menu bar.
constexpr int kWindowWidth = layout::kClientWidth;
constexpr int kWindowHeight = layout::kClientHeight + kMenuBarHeight;

QString WindowSize(double factor) {
    return QStringLiteral("%1 x %2")
        .arg(std::round(kWindowWidth * factor), 0, 'f', 0)
        .arg(std::round(kWindowHeight * factor), 0, 'f', 0);
}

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
    if (!isNumber || (factor >= kLeastFactor && factor <= kMostFactor)) {
        return {};
    }
    const QString reason =
        std::isfinite(factor) && factor > 0
            ? QStringLiteral("the window would be %1 pixels").arg(WindowSize(factor))
            : QStringLiteral("it is not a number above 0");
    return QStringLiteral(
               "QT_SCALE_FACTOR=%1 cannot be used: %2; use a factor from %3 to %4 "
               "(a window of %5 to %6 pixels).")
        .arg(value, reason)
        .arg(kLeastFactor)
        .arg(kMostFactor)
        .arg(WindowSize(kLeastFactor), WindowSize(kMostFactor));
}

}  // namespace ui
