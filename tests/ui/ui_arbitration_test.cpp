// Which commands run, and in what order, whatever their routes: one table of a few inputs each
// (route, command, the gap since the input before, and whether it comes while a box is open), with
// the commands that run and the state after. The gaps are on the window's repeat clock, which
// the test sets; every input of a row is sent before the event loop runs again, as inputs that
// land together are, except those sent from inside the first box to open.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>

#include "expected_texts.h"
#include "routes.h"
#include "ui/window/dispatcher.h"
#include "ui/window/repeat_filter.h"
#include "url_catcher.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;
using namespace ui::command;
using puzzle::Round;
using std::chrono::microseconds;

namespace {

// One input of a row.
struct Step {
    Route route;
    ui::Command command;
    // Since the input before, on the repeat clock.
    microseconds gap{0};
    // Sent from inside the first box that opens, while it is open.
    bool inBox = false;
};

Step At(int gapMs, Route route, ui::Command command) {
    return {route, command, std::chrono::milliseconds(gapMs), false};
}
Step InBox(Route route, ui::Command command) {
    return {route, command, std::chrono::milliseconds(100), true};
}

// Where a row starts: the dealt puzzle, unmarked (which no deal solves, so Done says "Sorry"),
// its round Open, or the same round already Failed (Show on offer).
enum class Setup { Open, Failed };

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

// The check marks that show the options in force.
QStringList MarksInForce(const puzzle::PuzzleState& state) {
    return {QStringLiteral("mOptionsSize%1").arg(state.SizeOption),
            state.SelectionOption == puzzle::kExcluded
                ? QStringLiteral("mOptionsSelectionExcluded")
                : QStringLiteral("mOptionsSelectionIncluded")};
}

QStringList Names(const QList<ui::Command>& commands) {
    QStringList names;
    for (const ui::Command& command : commands) {
        names.append(Name(command));
    }
    return names;
}

const Toggle kField{1, 2};
const Toggle kOtherField{1, 3};

// Every command and route that a box must hold off, as sent into Done's box (an Open round) and
// the About box (a Failed round, where Show is on offer).
QList<Step> HeldOffByABox(bool failed) {
    QList<Step> held;
    const QList<ui::Command> items{New{},
                                   Exit{},
                                   ChooseSize{4},
                                   ChooseSize{5},
                                   ChooseSize{6},
                                   ChooseMode{puzzle::kExcluded},
                                   ChooseMode{puzzle::kIncluded},
                                   Copyright{},
                                   Website{},
                                   About{}};
    for (const ui::Command& command : items) {
        held.append(InBox(Route::Menu, command));
    }
    held.append(InBox(Route::Press, New{}));
    held.append(InBox(Route::Click, kField));
    held.append(InBox(Route::Press, kField));
    held.append(InBox(Route::ToggleAction, kField));
    held.append(InBox(Route::Click, Done{}));
    held.append(InBox(Route::Press, Done{}));
    if (failed) {
        held.append(InBox(Route::Press, Show{}));
    }
    return held;
}

}  // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(puzzle::Round)

class ArbitrationTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    // Exit must not end the test program.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void arbitration_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<ui::Command>>("ran");
        QTest::addColumn<Round>("round");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("atOnce");
        // `atOnce`: how many of the commands that ran had run when the inputs sent together had
        // returned, before the event loop ran again: a command that opens a box from a press or a
        // menu item waits for it, and whatever comes after it waits behind.
        const auto row = [](const char* name, Setup setup, QList<Step> steps,
                            QList<ui::Command> ran, Round round, bool open, QStringList boxes,
                            int atOnce) {
            QTest::newRow(name) << setup << steps << ran << round << open << boxes << atOnce;
        };
        const Round O = Round::Open;
        const Round F = Round::Failed;
        const Setup Fresh = Setup::Open;
        const auto C = Route::Click;
        const auto P = Route::Press;
        const auto M = Route::Menu;
        const auto K = Route::Key;
        const auto T = Route::ToggleAction;
        const auto X = Route::CloseBox;
        const Toggle a = kField;
        const Toggle b = kOtherField;

        // A repeat of a command within 40 ms is dropped, measured from its last arrival, dropped
        // or not; another command between does not make it new.
        row("same field 20 ms later", Fresh, {At(0, C, a), At(20, C, a)}, {a}, O, true, {}, 1);
        row("same field 39 ms later", Fresh, {At(0, C, a), At(39, C, a)}, {a}, O, true, {}, 1);
        row("same field 40 ms later", Fresh, {At(0, C, a), At(40, C, a)}, {a, a}, O, true, {}, 2);
        row("same field 41 ms later", Fresh, {At(0, C, a), At(41, C, a)}, {a, a}, O, true, {}, 2);
        row("double click, 80 ms", Fresh, {At(0, C, a), At(80, C, a)}, {a, a}, O, true, {}, 2);
        row("same field 100 ms later", Fresh, {At(0, C, a), At(100, C, a)}, {a, a}, O, true, {}, 2);
        row("same instant", Fresh, {At(0, C, a), At(0, C, a)}, {a}, O, true, {}, 1);
        row("other field 5 ms later", Fresh, {At(0, C, a), At(5, C, b)}, {a, b}, O, true, {}, 2);
        row("run of three, 23 ms apart", Fresh, {At(0, C, a), At(23, C, a), At(23, C, a)}, {a}, O,
            true, {}, 1);
        row("0, 20, 39, 41, 100", Fresh,
            {At(0, C, a), At(20, C, a), At(19, C, a), At(2, C, a), At(59, C, a)}, {a, a}, O, true,
            {}, 2);
        row("other field between", Fresh, {At(0, C, a), At(5, C, b), At(10, C, b), At(5, C, a)},
            {a, b}, O, true, {}, 2);
        row("double click, each repeated", Fresh,
            {At(0, C, a), At(20, C, a), At(100, C, a), At(20, C, a)}, {a, a}, O, true, {}, 2);
        row("press, click 10 ms later", Fresh, {At(0, P, a), At(10, C, a)}, {a}, O, true, {}, 1);
        row("click, press 20 ms later", Fresh, {At(0, C, a), At(20, P, a)}, {a}, O, true, {}, 1);
        row("toggle action, press 10 ms later", Fresh, {At(0, T, a), At(10, P, a)}, {a}, O, true,
            {}, 1);
        row("press, press 100 ms later", Fresh, {At(0, P, a), At(100, P, a)}, {a, a}, O, true, {},
            2);
        row("click, press on another field 5 ms later", Fresh, {At(0, C, a), At(5, P, b)}, {a, b},
            O, true, {}, 2);
        row("licence pressed twice, 10 ms", Fresh, {At(0, P, Copyright{}), At(10, P, Copyright{})},
            {Copyright{}}, O, true, {"Licence"}, 0);
        row("licence pressed twice, 100 ms", Fresh,
            {At(0, P, Copyright{}), At(100, P, Copyright{})}, {Copyright{}, Copyright{}}, O, true,
            {"Licence", "Licence"}, 0);
        row("About pressed twice, 10 ms", Fresh, {At(0, P, About{}), At(10, P, About{})}, {About{}},
            O, true, {"About"}, 0);
        row("About pressed twice, 100 ms", Fresh, {At(0, P, About{}), At(100, P, About{})},
            {About{}, About{}}, O, true, {"About", "About"}, 0);
        row("About chosen and pressed, 10 ms", Fresh, {At(0, M, About{}), At(10, P, About{})},
            {About{}}, O, true, {"About"}, 0);
        row("Done pressed and clicked together", Fresh, {At(0, P, Done{}), At(5, C, Done{})},
            {Done{}}, F, true, {"Sorry"}, 0);
        row("Done pressed, clicked 100 ms later", Fresh, {At(0, P, Done{}), At(100, C, Done{})},
            {Done{}, Done{}}, F, true, {"Sorry"}, 0);
        row("New twice, 20 ms", Fresh, {At(0, M, New{}), At(20, M, New{})}, {New{}}, O, true, {},
            1);
        row("New, Done 60 ms later, New 20 ms after it", Fresh,
            {At(0, M, New{}), At(60, P, Done{}), At(20, P, New{})}, {New{}, Done{}, New{}}, O, true,
            {"Sorry"}, 1);

        // Commands run in arrival order, whatever their routes; a box's command that was posted
        // runs first, and those behind it once its box has closed.
        row("Done, then New pressed", Fresh, {At(0, P, Done{}), At(1, P, New{})}, {Done{}, New{}},
            O, true, {"Sorry"}, 0);
        row("Done, New pressed, Done's X click after them", Fresh,
            {At(0, P, Done{}), At(1, P, New{}), At(2, C, Done{})}, {Done{}, New{}}, O, true,
            {"Sorry"}, 0);
        row("Done pressed, a field clicked, Space on Done", Fresh,
            {At(0, P, Done{}), At(10, C, a), At(10, K, Done{})}, {Done{}, a}, F, true, {"Sorry"},
            0);
        row("Done pressed, a field clicked, Space on Done 100 ms later", Fresh,
            {At(0, P, Done{}), At(10, C, a), At(100, K, Done{})}, {Done{}, a, Done{}}, F, true,
            {"Sorry"}, 0);
        row("About pressed, a field clicked", Fresh, {At(0, P, About{}), At(5, C, a)}, {About{}, a},
            O, true, {"About"}, 0);
        row("About, then a size", Fresh, {At(0, M, About{}), At(5, M, ChooseSize{6})},
            {About{}, ChooseSize{6}}, O, true, {"About"}, 0);
        row("Show pressed, then New", Setup::Failed, {At(0, P, Show{}), At(5, M, New{})},
            {Show{}, New{}}, O, true, {}, 2);

        // The close box is Exit: in its turn, and nothing runs after it.
        row("About, Exit, licence, New", Fresh,
            {At(0, M, About{}), At(5, M, Exit{}), At(5, M, Copyright{}), At(5, M, New{})},
            {About{}, Exit{}}, O, false, {"About"}, 0);
        row("About, close box, licence, New", Fresh,
            {At(0, M, About{}), At(5, X, Exit{}), At(5, M, Copyright{}), At(5, M, New{})},
            {About{}, Exit{}}, O, false, {"About"}, 0);
        row("About pressed, Exit pressed 20 ms later", Fresh,
            {At(0, P, About{}), At(20, P, Exit{})}, {About{}, Exit{}}, O, false, {"About"}, 0);
        row("About pressed, close box 20 ms later", Fresh, {At(0, P, About{}), At(20, X, Exit{})},
            {About{}, Exit{}}, O, false, {"About"}, 0);
        row("Done pressed, Exit pressed 20 ms later", Fresh, {At(0, P, Done{}), At(20, P, Exit{})},
            {Done{}, Exit{}}, F, false, {"Sorry"}, 0);
        row("Done pressed, close box 20 ms later", Fresh, {At(0, P, Done{}), At(20, X, Exit{})},
            {Done{}, Exit{}}, F, false, {"Sorry"}, 0);
        row("close box", Fresh, {At(0, X, Exit{})}, {Exit{}}, O, false, {}, 1);
        row("Exit, then a click", Fresh, {At(0, M, Exit{}), At(100, C, a)}, {Exit{}}, O, false, {},
            1);

        // While a box is open nothing else runs, by any route, and nothing is left waiting.
        for (const Step& held : HeldOffByABox(false)) {
            const QByteArray name =
                "in Done's box: " + Name(held.route).toUtf8() + " " + Name(held.command).toUtf8();
            row(name.constData(), Fresh, {At(0, C, Done{}), held}, {Done{}}, F, true, {"Sorry"}, 1);
        }
        for (const Step& held : HeldOffByABox(true)) {
            const QByteArray name = "in the About box: " + Name(held.route).toUtf8() + " " +
                                    Name(held.command).toUtf8();
            row(name.constData(), Setup::Failed, {At(0, M, About{}), held}, {About{}}, F, true,
                {"About"}, 0);
        }
    }

    void arbitration() {
        QFETCH(Setup, setup);
        QFETCH(QList<Step>, steps);
        QFETCH(QList<ui::Command>, ran);
        QFETCH(Round, round);
        QFETCH(bool, open);
        QFETCH(QStringList, boxes);
        QFETCH(int, atOnce);
        if (setup == Setup::Failed) {
            window_->setBoxRunner([](QMessageBox&) {});
            QTest::mouseClick(Button(*window_, "btDone"), Qt::LeftButton);
            QCOMPARE(window_->game().round, Round::Failed);
        }
        auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        window_->findChild<ui::RepeatFilter*>()->setClock([&now] { return now; });
        QList<ui::Command> seen;
        window_->findChild<ui::Dispatcher*>()->setWatcher(
            [&seen](const ui::Command& command) { seen.append(command); });

        const auto send = [&](const Step& step) {
            now += step.gap;
            Send(*window_, step.route, step.command);
        };
        QStringList opened;
        QStringList problems;
        int open_boxes = 0;
        bool sentInBox = false;
        window_->setBoxRunner([&](QMessageBox& box) {
            ++open_boxes;
            opened.append(BoxWord(box));
            if (open_boxes > 1) {
                problems.append(QStringLiteral("two boxes open at once"));
            }
            if (!window_->isBoxOpen()) {
                problems.append(QStringLiteral("a box open that the window does not know of"));
            }
            if (!std::exchange(sentInBox, true)) {
                for (const Step& step : steps) {
                    if (step.inBox) {
                        send(step);
                    }
                }
            }
            if (CheckedItems(*window_) != MarksInForce(window_->state())) {
                problems.append(QStringLiteral("in a box the check marks are not the options"));
            }
            --open_boxes;
        });
        for (const Step& step : steps) {
            if (!step.inBox) {
                send(step);
            }
        }
        QCOMPARE(seen.size(), atOnce);
        // Whatever waits its turn, the check marks show the options in force.
        QCOMPARE(CheckedItems(*window_), MarksInForce(window_->state()));
        QTRY_VERIFY(window_->commandsIdle());
        // Nothing is left posted for later.
        QCoreApplication::processEvents();
        QCOMPARE(Names(seen), Names(ran));
        QCOMPARE(opened, boxes);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(window_->game().round, round);
        QCOMPARE(window_->isVisible(), open);
        QVERIFY(urls_.opened.isEmpty());

        // A window still open takes commands again: New deals a fresh, Open round.
        if (open) {
            const puzzle::PuzzleState before = window_->state();
            now += std::chrono::seconds(1);
            PressMenuItem(*window_, "mPuzzleNew");
            QTRY_VERIFY(window_->commandsIdle());
            QVERIFY(window_->state().Numbers != before.Numbers);
            QCOMPARE(window_->game().round, Round::Open);
        }
    }

    // A screen reader alternating About and Source and copyright as fast as the bus allows, 1,000
    // presses in 196 ms: a box at a time, and each command once for as long as its presses come
    // within the repeat window of each other. Sent before the first box opens, or into it.
    void boxStorm_data() {
        QTest::addColumn<bool>("intoTheBox");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("before the first box") << false << QStringList{"About", "Licence"};
        QTest::newRow("into the first box") << true << QStringList{"About"};
    }

    void boxStorm() {
        QFETCH(bool, intoTheBox);
        QFETCH(QStringList, boxes);
        auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        window_->findChild<ui::RepeatFilter*>()->setClock([&now] { return now; });
        const auto storm = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                now += microseconds(196);
                PressMenuItem(*window_, i % 2 == 0 ? "mHelpAbout" : "mHelpCopyright");
            }
        };
        QStringList opened;
        int open_boxes = 0;
        int most = 0;
        window_->setBoxRunner([&](QMessageBox& box) {
            most = std::max(most, ++open_boxes);
            opened.append(BoxWord(box));
            if (intoTheBox && opened.size() == 1) {
                storm(1, 1000);
            }
            --open_boxes;
        });
        // Into the box: the first press's box opens, and the rest come while it is open.
        storm(0, intoTheBox ? 1 : 1000);
        QTRY_VERIFY(window_->commandsIdle());
        QCoreApplication::processEvents();
        QCOMPARE(most, 1);
        QCOMPARE(opened, boxes);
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
            QTRY_VERIFY(boxesSeen == 1 && !window_->isBoxOpen());
        }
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

QTEST_MAIN(ArbitrationTest)
#include "ui_arbitration_test.moc"
