// The new deal's announcement after a menu: it waits until the window has the keyboard back, so
// that a screen reader hears it after the focus change, and is never lost on the way.
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "accessibility_recording.h"
#include "expected_texts.h"
#include "ui/window/announcements.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

// Long enough for the message's own wait on a busy machine; it catches a message that never comes.
constexpr int kDeadline = 30000;

}  // namespace

class AnnounceAfterMenuTest final : public WindowTestCase {
    Q_OBJECT

  private:
    QMenu* PuzzleMenu() const { return window_->findChild<QMenu*>(QStringLiteral("mPuzzle")); }

    // Opens the Puzzle menu and gives it the keyboard, as an X11 desktop does with a menu: the
    // window stays the active one, but its keyboard focus is with the menu.
    QMenu* OpenPuzzleMenu() {
        QMenuBar* bar = window_->menuBar();
        QMenu* menu = PuzzleMenu();
        bar->setActiveAction(menu->menuAction());
        [&] { QTRY_VERIFY(menu->isVisible()); }();
        menu->windowHandle()->requestActivate();
        [&] { QTRY_COMPARE(QGuiApplication::focusWindow(), menu->windowHandle()); }();
        return menu;
    }

  private slots:
    // Chosen with Return or with a click, New deals at once; its announcement waits for the
    // keyboard to come back to the window and appears after the events of that return.
    void newFromMenuIsHeardOnceTheWindowHasTheKeyboard_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("keyboard") << true;
        QTest::newRow("mouse") << false;
    }

    void newFromMenuIsHeardOnceTheWindowHasTheKeyboard() {
        QFETCH(bool, byKeyboard);
        auto* announcer = window_->findChild<ui::Announcer*>();
        const Recording recording;
        const puzzle::PuzzleState before = window_->state();
        QMenuBar* bar = window_->menuBar();
        if (!byKeyboard) {
            // A player's pointer is on the menu's title when the menu opens.
            QTest::mouseMove(bar, bar->actionGeometry(PuzzleMenu()->menuAction()).center());
        }
        QMenu* menu = OpenPuzzleMenu();
        QAction* item = Action(*window_, QStringLiteral("mPuzzleNew"));
        QVERIFY(window_->isActiveWindow());
        if (byKeyboard) {
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // ... and travels to the item before the click: Qt 6.8's menu (unlike 6.4's) closes
            // without choosing on a press or release when the pointer has not moved since the
            // menu opened.
            const QPoint onItem = menu->actionGeometry(item).center();
            QTest::mouseMove(menu, onItem);
            QTest::mouseClick(menu, Qt::LeftButton, {}, onItem);
        }
        QVERIFY(!menu->isVisible());
        // The deal is on screen, its announcement not yet.
        QVERIFY(window_->state().Numbers != before.Numbers);
        QCOMPARE(Announced(), QStringList());

        // The platform hands the keyboard back; the message comes after the events of that return.
        QStringList heardOnReturn{QStringLiteral("(no return)")};
        const QMetaObject::Connection watch =
            connect(qGuiApp, &QGuiApplication::focusWindowChanged, announcer, [&](QWindow* focus) {
                if (focus == window_->windowHandle()) {
                    heardOnReturn = Announced();
                }
            });
        window_->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), window_->windowHandle());
        disconnect(watch);
        QCOMPARE(heardOnReturn, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(Announced(),
                                  QStringList{expected::HeardDealt(5, QStringLiteral("excluded"))},
                                  kDeadline);
    }

    // Where the keyboard never comes back to the window (no notice of any focus change reaches
    // the game), the message is still heard, at the latest kLongestHold after it was made.
    void heldMessageIsHeardWhenTheKeyboardNeverComesBack() {
        const Recording recording;
        QMenu* menu = OpenPuzzleMenu();
        menu->setActiveAction(Action(*window_, QStringLiteral("mPuzzleNew")));
        {
            const QSignalBlocker noFocusNews(qGuiApp);
            QTest::keyClick(menu, Qt::Key_Return);
            QCOMPARE(Announced(), QStringList());
            QTRY_COMPARE_WITH_TIMEOUT(
                Announced(), QStringList{expected::HeardDealt(5, QStringLiteral("excluded"))},
                kDeadline);
        }
    }

    // A command that comes while the message waits takes it away: once the keyboard is back,
    // nothing tells of a deal no longer on screen in the way it was announced.
    void nextCommandTakesAWaitingMessageAway() {
        const Recording recording;
        QMenu* menu = OpenPuzzleMenu();
        menu->setActiveAction(Action(*window_, QStringLiteral("mPuzzleNew")));
        QTest::keyClick(menu, Qt::Key_Return);
        // A screen reader's press on a menu item arrives whatever has the keyboard.
        Action(*window_, QStringLiteral("mOptionsSize6"))->trigger();

        window_->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), window_->windowHandle());
        // Started after the announcer's own wait, so it fires after it would have appeared.
        bool waitedAsLong = false;
        QTimer::singleShot(ui::Announcer::kAfterKeyboardReturns, this,
                           [&] { waitedAsLong = true; });
        QTRY_VERIFY_WITH_TIMEOUT(waitedAsLong, kDeadline);
        QCOMPARE(Announced(), QStringList());
    }
};

QTEST_MAIN(AnnounceAfterMenuTest)
#include "ui_announce_after_menu_test.moc"
