// The menu bar's look: its height in the frame, and its current item shown while it has the keys.
#pragma once

class QMenuBar;

namespace ui {

// The menu bar's height at 96 dpi; a menu font that needs more makes the bar taller instead of
// clipping its captions.
inline constexpr int kMenuBarHeight = 25;

// Gives `bar` its height and shows its current item as current while the bar has the keyboard
// (after Alt), as it is shown while its menu is open; nothing else of its look changes.
void StyleMenuBar(QMenuBar& bar);

}  // namespace ui
