// The icon the window hands the desktop's task bar and switcher.
#pragma once

#include <QIcon>

class QWidget;

namespace ui {

// The icon built into the program, in every size it has up to 128 pixels, from pixels stored
// ready: no file is read or decoded and no icon theme is looked up.
QIcon WindowIcon();

// Makes `window`'s native window and then gives the program its icon, so that the icon reaches
// that window in a single _NET_WM_ICON.
void InstallWindowIcon(QWidget& window);

}  // namespace ui
