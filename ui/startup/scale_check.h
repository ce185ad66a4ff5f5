// Whether the scale asked for with QT_SCALE_FACTOR gives a window a player can use.
#pragma once

#include <QString>

namespace ui {

// Empty when Qt may start with QT_SCALE_FACTOR as it stands (unset, or a value Qt ignores because
// it is not a number); otherwise the line that tells the player why the factor cannot be used.
QString ScaleProblem();

}  // namespace ui
