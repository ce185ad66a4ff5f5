// While one of the game's boxes is open no other command runs, by whatever route it arrives, and
// the buttons end in the state of the box's own command.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/components.h"
#include "window_probe.h"

using namespace uitest;
using puzzle::FieldColour;

namespace {

// Commands as they reach the window by each route.
enum class Intrusion {
    MenuNew,       // Puzzle > New triggered, as a click or a queued trigger delivers it
    MenuExit,      // Puzzle > Exit
    MenuSize,      // Options > Puzzle size > 4 x 4
    MenuMode,      // Options > Number selection > included
    MenuAbout,     // Help > About, which would open a second box
    MenuWebsite,   // Help > website
    AssistiveNew,  // Puzzle > New pressed through the menu item's accessible action
    FieldClick,    // a mouse click on a field's number
    FieldPress,    // a field's accessible press
    DoneClick,     // Done clicked again
    DonePress,     // Done's accessible press, which Qt defers
    ShowPress,     // Show's accessible press
};

QAccessibleActionInterface* Actions(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible == nullptr ? nullptr : accessible->actionInterface();
}

void PressThroughMenu(const TfTG& window, const char* name) {
    QAction* action = Action(window, QString::fromLatin1(name));
    QMenu* menu = qobject_cast<QMenu*>(action->associatedObjects().value(0));
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(menu)->child(
        static_cast<int>(menu->actions().indexOf(action)));
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void Intrude(const TfTG& window, Intrusion intrusion) {
    switch (intrusion) {
        case Intrusion::MenuNew:
            Action(window, QStringLiteral("mPuzzleNew"))->trigger();
            break;
        case Intrusion::MenuExit:
            Action(window, QStringLiteral("mPuzzleExit"))->trigger();
            break;
        case Intrusion::MenuSize:
            Action(window, QStringLiteral("mOptionsSize4"))->trigger();
            break;
        case Intrusion::MenuMode:
            Action(window, QStringLiteral("mOptionsSelectionIncluded"))->trigger();
            break;
        case Intrusion::MenuAbout:
            Action(window, QStringLiteral("mHelpAbout"))->trigger();
            break;
        case Intrusion::MenuWebsite:
            Action(window, QStringLiteral("mHelpWebsite"))->trigger();
            break;
        case Intrusion::AssistiveNew:
            PressThroughMenu(window, "mPuzzleNew");
            break;
        case Intrusion::FieldClick:
            ClickNumber(window, 1, 2);
            break;
        case Intrusion::FieldPress:
            Actions(Number(window, 1, 2))->doAction(QAccessibleActionInterface::pressAction());
            break;
        case Intrusion::DoneClick:
            QTest::mouseClick(Button(window, "btDone"), Qt::LeftButton);
            break;
        case Intrusion::DonePress:
            Actions(Button(window, "btDone"))->doAction(QAccessibleActionInterface::pressAction());
            break;
        case Intrusion::ShowPress:
            Actions(Button(window, "btShow"))->doAction(QAccessibleActionInterface::pressAction());
            break;
    }
}

// Everything a command could change.
struct Seen {
    puzzle::PuzzleState state;
    QList<bool> checkMarks;
    bool doneEnabled;
    bool showEnabled;
    bool visible;
};

Seen Look(const TfTG& window) {
    QList<bool> marks;
    for (const char* name : {"mOptionsSize4", "mOptionsSize5", "mOptionsSize6",
                             "mOptionsSelectionExcluded", "mOptionsSelectionIncluded"}) {
        marks.append(Action(window, QString::fromLatin1(name))->isChecked());
    }
    return {window.state(), marks, Button(window, "btDone")->isEnabled(),
            Button(window, "btShow")->isEnabled(), window.isVisible()};
}

QString Difference(const Seen& before, const Seen& after) {
    if (before.state.Numbers != after.state.Numbers) {
        return QStringLiteral("a new puzzle was dealt");
    }
    if (before.state.FieldColours != after.state.FieldColours) {
        return QStringLiteral("a mark changed");
    }
    if (before.state.SizeOption != after.state.SizeOption ||
        before.state.SelectionOption != after.state.SelectionOption) {
        return QStringLiteral("an option changed");
    }
    if (before.checkMarks != after.checkMarks) {
        return QStringLiteral("a menu check mark changed");
    }
    if (before.doneEnabled != after.doneEnabled || before.showEnabled != after.showEnabled) {
        return QStringLiteral("a button changed state");
    }
    if (before.visible != after.visible) {
        return QStringLiteral("the window closed");
    }
    return {};
}

// Clicks the solution and one field more, so that Done fails whatever the puzzle.
void EnterWrongAnswer(const TfTG& window) {
    const auto marks = SolutionMarks(window.state());
    for (int r = 0; r < window.state().PuzzleSize; ++r) {
        for (int c = 0; c < window.state().PuzzleSize; ++c) {
            if (marks[r][c] != FieldColour::White) {
                ClickNumber(window, r, c);
            }
        }
    }
    ClickNumber(window, 0, 0);
}

}  // namespace

class OneCommandTest final : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        opened_.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        window_ = OpenWindow();
    }

    void cleanup() {
        window_.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // Inside Done's box (in the Open state) and the About box (in the Failed state, where Show is
    // active), every intrusion comes to nothing, even with the event loop running.
    void commandsInsideABoxAreDropped_data() {
        QTest::addColumn<bool>("doneBox");
        QTest::addColumn<Intrusion>("intrusion");
        const QList<std::pair<const char*, Intrusion>> intrusions{
            {"New", Intrusion::MenuNew},
            {"Exit", Intrusion::MenuExit},
            {"size", Intrusion::MenuSize},
            {"mode", Intrusion::MenuMode},
            {"About", Intrusion::MenuAbout},
            {"website", Intrusion::MenuWebsite},
            {"assistive New", Intrusion::AssistiveNew},
            {"field click", Intrusion::FieldClick},
            {"field press", Intrusion::FieldPress},
            {"Done click", Intrusion::DoneClick},
            {"Done press", Intrusion::DonePress},
            {"Show press", Intrusion::ShowPress},
        };
        for (const auto& [name, intrusion] : intrusions) {
            if (intrusion != Intrusion::ShowPress) {
                QTest::addRow("Done's box, %s", name) << true << intrusion;
            }
            QTest::addRow("About box, %s", name) << false << intrusion;
        }
    }

    void commandsInsideABoxAreDropped() {
        QFETCH(bool, doneBox);
        QFETCH(Intrusion, intrusion);
        TfTG* window = window_.get();
        EnterWrongAnswer(*window);
        if (!doneBox) {
            window->setBoxRunner([](QMessageBox&) {});
            QTest::mouseClick(Button(*window, "btDone"), Qt::LeftButton);
        }

        QStringList boxes;
        QString changed;
        const Seen before = Look(*window);
        window->setBoxRunner([&](QMessageBox& box) {
            boxes.append(box.text());
            if (boxes.size() > 1) {
                return;
            }
            QVERIFY(window->isBoxOpen());
            Intrude(*window, intrusion);
            // Long enough for Qt's deferred button press and any queued trigger.
            QTest::qWait(250);
            changed = Difference(before, Look(*window));
        });
        if (doneBox) {
            QTest::mouseClick(Button(*window, "btDone"), Qt::LeftButton);
        } else {
            Action(*window, QStringLiteral("mHelpAbout"))->trigger();
        }
        QVERIFY(!window->isBoxOpen());
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        QVERIFY(opened_.isEmpty());
        // Nothing was left queued to run once the box had closed.
        QTest::qWait(250);
        const Seen after = Look(*window);
        QVERIFY(after.state.Numbers == before.state.Numbers);
        QVERIFY(after.state.FieldColours == before.state.FieldColours);
        QVERIFY(after.visible);
        QCOMPARE(boxes.size(), 1);
        // Done's own command finished on its own puzzle: checked once, the solution on offer.
        QCOMPARE(after.doneEnabled, false);
        QCOMPARE(after.showEnabled, true);

        // Pressed again once the box is closed, New deals a puzzle that can be checked.
        PressThroughMenu(*window, "mPuzzleNew");
        QTRY_VERIFY(window->state().Numbers != before.state.Numbers);
        QVERIFY(Button(*window, "btDone")->isEnabled());
        QVERIFY(!Button(*window, "btShow")->isEnabled());
    }

    // The real box, run by its own event loop: a timer presses New and Done through assistive
    // technology while it is open, then closes it. Keyboard focus goes back to the window's own
    // focus widget once the box is gone.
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
        const Seen before = Look(*window_);

        int boxesSeen = 0;
        QTimer intruder;
        intruder.setInterval(20);
        int ticks = 0;
        connect(&intruder, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            ++ticks;
            if (ticks == 1) {
                ++boxesSeen;
                PressThroughMenu(*window_, "mPuzzleNew");
                Actions(done)->doAction(QAccessibleActionInterface::pressAction());
                Actions(Number(*window_, 0, 0))
                    ->doAction(QAccessibleActionInterface::pressAction());
            } else if (ticks == 15) {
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
        intruder.stop();
        QCOMPARE(boxesSeen, 1);
        QVERIFY(window_->state().Numbers == before.state.Numbers);
        QVERIFY(window_->state().FieldColours == before.state.FieldColours);
        QCOMPARE(done->isEnabled(), !doneBox);
        // Once the box has closed, the window has the keyboard again and Done the focus, before
        // Done's own command greys it (a disabled button cannot keep the focus in Qt, so a screen
        // reader hears "Done push button grayed").
        QVERIFY(window_->isActiveWindow());
        focused.removeAll(nullptr);
        QVERIFY(!focused.isEmpty());
        QCOMPARE(focused.last(), done);
        QCOMPARE(QApplication::focusWidget(), doneBox ? nullptr : done);
    }

  public slots:
    void openUrl(const QUrl& url) { opened_.append(url); }

  private:
    std::unique_ptr<TfTG> window_;
    QList<QUrl> opened_;
};

QTEST_MAIN(OneCommandTest)
#include "ui_one_command_test.moc"
