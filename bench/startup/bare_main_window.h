// The bare window both start-up floors open: a Qt main window of the game's size with a one-item
// menu, and nothing of the game.
#pragma once

#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

#include "ui/window/layout.h"
#include "ui/window/menu_bar_style.h"

namespace bench {

inline void BuildBareWindow(QMainWindow& window) {
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
    QObject::connect(menu->addAction(QStringLiteral("Exit")), &QAction::triggered, &window,
                     &QMainWindow::close);
    // The game's frame, so that every window measured costs the same backing store.
    window.resize(layout::kClientWidth,
                  layout::kClientHeight +
                      std::max(ui::kMenuBarHeight, window.menuBar()->sizeHint().height()));
}

}  // namespace bench
