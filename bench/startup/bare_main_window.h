// The bare window both start-up floors open: a Qt main window of the game's size with a one-item
// menu, and nothing of the game.
#pragma once

#include <QMainWindow>
#include <QMenuBar>

#include "ui/layout.h"

namespace bench {

inline void BuildBareWindow(QMainWindow& window) {
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
    QObject::connect(menu->addAction(QStringLiteral("Exit")), &QAction::triggered, &window,
                     &QMainWindow::close);
    // The game's client area, so that every window measured costs the same backing store.
    window.resize(layout::kClientWidth,
                  layout::kClientHeight + window.menuBar()->sizeHint().height());
}

}  // namespace bench
