// The menu bar's look: its height in the frame, its current item shown while it has the keys, and
// its menus' check marks.
#pragma once

class QMenuBar;

namespace ui {

// The menu bar's height at 96 dpi; a menu font that needs more makes the bar taller instead of
// clipping its captions.
inline constexpr int kMenuBarHeight = 25;

// Gives `bar` its height and shows its current item as current while the bar has the keyboard
// (after Alt), as it is shown while its menu is open. In the menus below it (those built before
// the call), a checked item shows its check mark and an unchecked one nothing, where the style
// draws an empty box. Nothing else of their look changes.
void StyleMenuBar(QMenuBar& bar);

}  // namespace ui
