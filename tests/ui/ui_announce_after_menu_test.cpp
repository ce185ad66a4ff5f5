// The new deal's announcement after a menu, through Qt: the menu's command reaches the rules with
// the keyboard still on its way back, its return reaches them as the keyboard moving, and the one
// timer brings the held message out. How long it waits, with or without the keyboard's return, and
// what takes it away, is the rules' own table (tests/rules).
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>

#include "accessibility_recording.h"
#include "expected_texts.h"
#include "ui/rules/interaction.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

// Long enough for the message's own wait (a second) on a busy machine; it catches a message that
// never comes.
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
    // keyboard to come back to the window and appears after the events of that return, once the
    // timer has fired.
    void newFromMenuIsHeardOnceTheWindowHasTheKeyboard_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("keyboard") << true;
        QTest::newRow("mouse") << false;
    }

    void newFromMenuIsHeardOnceTheWindowHasTheKeyboard() {
        QFETCH(bool, byKeyboard);
        // The game's own clock, an hour on, so that nothing sent before is this New's repeat.
        window_->setClock([] { return std::chrono::steady_clock::now() + std::chrono::hours(1); });
        QList<ui::Input> inputs;
        window_->setInputWatcher([&inputs](const ui::Input& input) { inputs.append(input); });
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
        inputs.clear();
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
        // The deal is on screen, its announcement not yet: the rules were told that the window
        // is the active one but its keyboard is elsewhere.
        QVERIFY(window_->state().Numbers != before.Numbers);
        QCOMPARE(Announced(), QStringList());
        QVERIFY(!inputs.isEmpty());
        QVERIFY(std::holds_alternative<ui::input::Press>(inputs.front().event));
        QVERIFY(inputs.front().around.active && !inputs.front().around.focused);

        // The platform hands the keyboard back; the message comes after the events of that return.
        QStringList heardOnReturn{QStringLiteral("(no return)")};
        const QMetaObject::Connection watch = connect(qGuiApp, &QGuiApplication::focusWindowChanged,
                                                      window_.get(), [&](QWindow* focus) {
                                                          if (focus == window_->windowHandle()) {
                                                              heardOnReturn = Announced();
                                                          }
                                                      });
        window_->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), window_->windowHandle());
        disconnect(watch);
        QCOMPARE(heardOnReturn, QStringList());
        QVERIFY(std::any_of(inputs.begin(), inputs.end(), [](const ui::Input& input) {
            return std::holds_alternative<ui::input::KeyboardMoved>(input.event) &&
                   input.around.focused;
        }));
        // The timer's route, once: its deadline (a second after the return) brings the message.
        if (byKeyboard) {
            QTRY_COMPARE_WITH_TIMEOUT(
                Announced(), QStringList{expected::HeardDealt(5, QStringLiteral("excluded"))},
                kDeadline);
            QVERIFY(std::holds_alternative<ui::input::Deadline>(inputs.back().event));
        }
        window_->setInputWatcher({});
    }
};

QTEST_MAIN(AnnounceAfterMenuTest)
#include "ui_announce_after_menu_test.moc"
