// The icon the window hands the desktop's task bar and switcher.
#pragma once

#include <QIcon>

namespace ui {

// The installed theme's icon, which a desktop theme may restyle; without one (run from the build
// folder, or not installed) the copy built into the program, in every size it has.
QIcon WindowIcon();

}  // namespace ui
