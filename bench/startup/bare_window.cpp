// The start-up baseline: the least a Qt 6 main window of the game's size with a menu costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
    QObject::connect(menu->addAction(QStringLiteral("Exit")), &QAction::triggered, &window,
                     &QMainWindow::close);
    // The game's client area, so that both windows cost the same backing store.
    window.resize(862, 635 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
