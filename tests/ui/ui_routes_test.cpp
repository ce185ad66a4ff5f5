// Each route by which an input reaches the window makes the right input for the window's rules
// (its command, whether its caller may wait, the platform's stamp, the arrival on the window's
// clock), and each effect of the rules reaches Qt. Which commands run, and when, is the rules'
// own table (tests/rules).
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>

#include "expected_texts.h"
#include "routes.h"
#include "ui/rules/interaction.h"
#include "url_catcher.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;
using namespace ui::command;
using puzzle::Round;

namespace {

using Caller = ui::input::Caller;

// How a row names the boxes that opened.
QString BoxWord(const QMessageBox& box) {
    if (box.windowTitle() == QStringLiteral("About \"TallyGrid\"")) {
        return QStringLiteral("About");
    }
    if (box.windowTitle() == QStringLiteral("TallyGrid licence")) {
        return QStringLiteral("Licence");
    }
    if (box.text() == expected::Verdict(false)) {
        return QStringLiteral("Sorry");
    }
    return box.text() == expected::Verdict(true) ? QStringLiteral("Solved") : box.text();
}

const Toggle kField{1, 2};

// A stamp no clock of the test's makes, to be found again on the input.
constexpr quint64 kStamp = 987654321;

// A mouse click or a key on `widget` as the platform delivers it: stamped.
void StampedClick(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        event.setTimestamp(kStamp);
        QApplication::sendEvent(widget, &event);
    }
}
void StampedSpace(QWidget* widget) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        event.setTimestamp(kStamp);
        QApplication::sendEvent(widget, &event);
    }
}

}  // namespace

Q_DECLARE_METATYPE(ui::input::Caller)
Q_DECLARE_METATYPE(std::optional<std::chrono::milliseconds>)

class RoutesTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    // Exit must not end the test program.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Every route and command a player, a screen reader or the window system can send.
    void routeMakesItsInput_data() {
        QTest::addColumn<Route>("route");
        QTest::addColumn<ui::Command>("command");
        QTest::addColumn<Caller>("caller");
        QTest::addColumn<bool>("stamped");
        const auto row = [](Route route, const ui::Command& command, Caller caller, bool stamped) {
            const QByteArray name = Name(route).toUtf8() + " " + Name(command).toUtf8();
            QTest::newRow(name.constData()) << route << command << caller << stamped;
        };
        row(Route::Click, kField, Caller::MayWait, true);
        row(Route::Click, Done{}, Caller::MayWait, true);
        row(Route::Key, Done{}, Caller::MayWait, true);
        // A field's press toggles as its click does; no field opens a box.
        row(Route::Press, kField, Caller::MayWait, false);
        row(Route::ToggleAction, kField, Caller::MayWait, false);
        row(Route::Press, Done{}, Caller::MustNotWait, false);
        for (const ui::Command& command :
             QList<ui::Command>{New{}, Exit{}, ChooseSize{4}, ChooseSize{5}, ChooseSize{6},
                                ChooseMode{puzzle::kExcluded}, ChooseMode{puzzle::kIncluded},
                                Copyright{}, Website{}, About{}}) {
            row(Route::Menu, command, Caller::MustNotWait, false);
            row(Route::Press, command, Caller::MustNotWait, false);
        }
    }

    void routeMakesItsInput() {
        QFETCH(Route, route);
        QFETCH(ui::Command, command);
        QFETCH(Caller, caller);
        QFETCH(bool, stamped);
        window_->setBoxRunner([](QMessageBox&) {});
        const auto arrival = std::chrono::steady_clock::time_point{} + std::chrono::hours(7);
        window_->setClock([arrival] { return arrival; });
        QList<ui::Input> presses;
        window_->setInputWatcher([&presses](const ui::Input& input) {
            if (std::holds_alternative<ui::input::Press>(input.event)) {
                presses.append(input);
            }
        });
        if (stamped) {
            QWidget* target = std::holds_alternative<Toggle>(command)
                                  ? static_cast<QWidget*>(Number(*window_, 1, 2))
                                  : Button(*window_, "btDone");
            route == Route::Key ? StampedSpace(target) : StampedClick(target);
        } else {
            Send(*window_, route, command);
        }
        QCOMPARE(presses.size(), 1);
        const auto& press = std::get<ui::input::Press>(presses.front().event);
        QCOMPARE(Name(press.command), Name(command));
        QCOMPARE(press.caller, caller);
        QCOMPARE(presses.front().time.stamped,
                 stamped ? std::optional(std::chrono::milliseconds(kStamp)) : std::nullopt);
        QVERIFY(presses.front().time.arrived == arrival);
        QVERIFY(presses.front().around.shown);
        window_->setInputWatcher({});
        QTRY_VERIFY(window_->commandsIdle());
    }

    // The close box is the window system's request to close, and the window closes once the
    // rules say so.
    void closeBoxAsksToClose() {
        QList<ui::Input> inputs;
        window_->setInputWatcher([&inputs](const ui::Input& input) { inputs.append(input); });
        Send(*window_, Route::CloseBox, Exit{});
        window_->setInputWatcher({});
        QVERIFY(!inputs.isEmpty());
        QVERIFY(std::holds_alternative<ui::input::CloseRequested>(inputs.front().event));
        QVERIFY(!window_->isVisible());
    }

    // The effects reach Qt: a posted command runs from the event loop and opens its box then;
    // the website is handed over; Exit closes the window; a toggle renders at once.
    void effectsReachQt_data() {
        QTest::addColumn<Route>("route");
        QTest::addColumn<ui::Command>("command");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("websites");
        QTest::addColumn<bool>("open");
        QTest::newRow("About chosen")
            << Route::Menu << ui::Command{About{}} << false << QStringList{"About"} << 0 << true;
        QTest::newRow("licence pressed") << Route::Press << ui::Command{Copyright{}} << false
                                         << QStringList{"Licence"} << 0 << true;
        QTest::newRow("Done pressed")
            << Route::Press << ui::Command{Done{}} << false << QStringList{"Sorry"} << 0 << true;
        QTest::newRow("Done clicked")
            << Route::Click << ui::Command{Done{}} << true << QStringList{"Sorry"} << 0 << true;
        QTest::newRow("website") << Route::Menu << ui::Command{Website{}} << true << QStringList{}
                                 << 1 << true;
        QTest::newRow("Exit") << Route::Menu << ui::Command{Exit{}} << true << QStringList{} << 0
                              << false;
        QTest::newRow("field clicked")
            << Route::Click << ui::Command{kField} << true << QStringList{} << 0 << true;
    }

    void effectsReachQt() {
        QFETCH(Route, route);
        QFETCH(ui::Command, command);
        QFETCH(bool, atOnce);
        QFETCH(QStringList, boxes);
        QFETCH(int, websites);
        QFETCH(bool, open);
        QStringList opened;
        window_->setBoxRunner([&opened](QMessageBox& box) { opened.append(BoxWord(box)); });
        const int before = window_->commandsArrived();
        const qsizetype urlsBefore = urls_.opened.size();
        Send(*window_, route, command);
        QCOMPARE(window_->commandsArrived(), before + 1);
        QCOMPARE(window_->commandsIdle(), atOnce);
        QTRY_VERIFY(window_->commandsIdle());
        QCOMPARE(opened, boxes);
        QCOMPARE(urls_.opened.size() - urlsBefore, websites);
        QCOMPARE(window_->isVisible(), open);
        if (std::holds_alternative<Toggle>(command)) {
            QVERIFY(window_->state().FieldColours[1][2] != puzzle::FieldColour::White);
        }
    }

    // The real box, run by its own event loop: a timer presses New, Done and a field through
    // assistive technology while it is open, then closes it. Once it has closed the window has
    // the keyboard again, and Done the focus before Done's own command greys it (a disabled
    // button cannot keep the focus in Qt, so a screen reader hears "Done push button grayed").
    void realBoxDropsAssistivePresses_data() {
        QTest::addColumn<bool>("doneBox");
        QTest::newRow("Done's box") << true;
        QTest::newRow("About box") << false;
    }

    void realBoxDropsAssistivePresses() {
        QFETCH(bool, doneBox);
        QPushButton* done = Button(*window_, "btDone");
        window_->activateWindow();
        done->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), done);
        window_->setBoxRunner([](QMessageBox& box) { box.exec(); });
        const puzzle::PuzzleState before = window_->state();

        int boxesSeen = 0;
        int arrived = -1;
        QDeadlineTimer deadline(30000);
        QTimer intruder;
        intruder.setInterval(20);
        connect(&intruder, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            if (arrived < 0) {
                ++boxesSeen;
                arrived = window_->commandsArrived();
                PressMenuItem(*window_, "mPuzzleNew");
                PressAssistively(done);
                PressAssistively(Number(*window_, 0, 0));
            } else if (window_->commandsArrived() == arrived + 3 || deadline.hasExpired()) {
                box->accept();
            }
        });
        intruder.start();
        QList<QWidget*> focused;
        const QObject watching;
        connect(qApp, &QApplication::focusChanged, &watching,
                [&focused](QWidget*, QWidget* now) { focused.append(now); });
        if (doneBox) {
            QTest::mouseClick(done, Qt::LeftButton);
        } else {
            Action(*window_, QStringLiteral("mHelpAbout"))->trigger();
        }
        // The rest of the box's command waits for the keyboard to come back.
        QTRY_VERIFY(boxesSeen == 1 && window_->commandsIdle());
        intruder.stop();
        QCOMPARE(boxesSeen, 1);
        QCOMPARE(window_->commandsArrived(), arrived + 3);
        QVERIFY(window_->state().Numbers == before.Numbers);
        QVERIFY(window_->state().FieldColours == before.FieldColours);
        QCOMPARE(done->isEnabled(), !doneBox);
        QVERIFY(window_->isActiveWindow());
        focused.removeAll(nullptr);
        QVERIFY(!focused.isEmpty());
        QCOMPARE(focused.last(), done);
        QCOMPARE(QApplication::focusWidget(), doneBox ? nullptr : done);
    }

  private:
    const UrlCatcher urls_;
};

QTEST_MAIN(RoutesTest)
#include "ui_routes_test.moc"
