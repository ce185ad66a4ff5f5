// Whether the scales the environment asks Qt for give a window a player can use.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace ui {

// Empty when Qt may start with the scales `environment` asks for; otherwise the line that tells
// the player which settings cannot be used and why. The window is scaled on each screen by
// QT_SCALE_FACTOR times that screen's factor in QT_SCREEN_SCALE_FACTORS (a list "1;2" by the
// screens' order, or "name=2;..." by their names), times QT_FONT_DPI over 96 where the player
// turned QT_ENABLE_HIGHDPI_SCALING on; the font DPI QT_FONT_DPI forces also sizes the menus' and
// boxes' text. A value that is not a number, which Qt ignores, is ignored.
QString ScaleProblem(const QProcessEnvironment& environment);

}  // namespace ui
