// The start-up floor for structure and text alike: the least a Qt 6 main window of the game's
// size with a menu costs.
#include <QApplication>
#include <QMainWindow>

#include "bare_main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    bench::BuildBareWindow(window);
    window.show();
    return app.exec();
}
