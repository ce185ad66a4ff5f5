// Plays rounds by keyboard in the game window, each with its verdict box, and reports the
// resident memory as the rounds go by: bench/rounds/run drives it on a private X server.
//
// A round is Puzzle > New from the keyboard (Alt, Return, Return), Return on the focused Done, and
// Return on the box that answers. The keys go where a player's would: to the open menu, the open
// box, or the focused widget.
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "ui/window/tg.h"

namespace {

double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Whether a key waits to be sent. Each is sent from the event loop, not from the driver's tick:
// Return on Done opens the box's own loop, in which the driver must go on ticking.
bool keyWaiting = false;

void Press(QWidget* widget, Qt::Key key) {
    keyWaiting = true;
    QTimer::singleShot(0, widget, [widget, key] {
        keyWaiting = false;
        QTest::keyClick(widget, key);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int reportEvery = argc > 2 ? std::atoi(argv[2]) : 500;

    TfTG window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "rounds_bench: the window never became active\n");
        return 1;
    }
    auto* done = window.findChild<QPushButton*>(QStringLiteral("btDone"));
    QMenuBar* bar = window.menuBar();

    int played = 0;
    int boxes = 0;
    int stalled = 0;
    std::printf("round 0: %.2f MiB\n", ResidentMiB());
    std::fflush(stdout);
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (keyWaiting) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (box->isVisible()) {
                ++boxes;
                Press(box, Qt::Key_Return);
            }
            return;
        }
        if (QWidget* menu = QApplication::activePopupWidget()) {
            Press(menu, Qt::Key_Return);
            return;
        }
        if (bar->hasFocus()) {
            Press(bar, Qt::Key_Return);
            return;
        }
        if (done->isEnabled()) {
            if (done->hasFocus()) {
                Press(done, Qt::Key_Return);
            }
            return;
        }
        // The round has had its verdict; New opens the next.
        if (boxes > played) {
            ++played;
            stalled = 0;
            if (played == 100 || played % reportEvery == 0 || played == rounds) {
                std::printf("round %d: %.2f MiB\n", played, ResidentMiB());
                std::fflush(stdout);
            }
            if (played == rounds) {
                QApplication::quit();
                return;
            }
        } else if (++stalled > 1000) {
            std::fprintf(stderr, "rounds_bench: the keys no longer reach the menu\n");
            QApplication::exit(1);
            return;
        }
        Press(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window,
              Qt::Key_Alt);
    });
    driver.start(0);
    return QApplication::exec();
}
