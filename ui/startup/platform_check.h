// Which platform Qt is about to start and whether it can reach a display, asked before Qt starts.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ui {

// The platform the player chose, as Qt reads it: the last -platform (or --platform) argument with
// a value, else a non-empty QT_QPA_PLATFORM; empty when the choice is left to Qt. The arguments
// are the whole command line, the program's name first.
QString ChosenPlatform(const QStringList& arguments, const QProcessEnvironment& environment);

// The platform the game asks Qt for when the player chose none: xcb whenever there is an X
// display (also in a Wayland session, through XWayland), so that the window keeps its place and
// its pixels; empty to leave the choice to Qt.
QString DefaultPlatform(const QStringList& arguments, const QProcessEnvironment& environment);

// Empty when some platform Qt will try can reach its display; otherwise the line that tells the
// player which display the chosen platform needs and which variable is missing. The offscreen,
// framebuffer and other platforms start without a display, and a name Qt does not know is left to
// Qt to report. A choice may list fallbacks ("wayland;xcb") and carry options after ':'.
QString DisplayProblem(const QStringList& arguments, const QProcessEnvironment& environment);

}  // namespace ui
