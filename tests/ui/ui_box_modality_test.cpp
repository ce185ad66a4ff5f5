// While one of the game's message boxes is open the window takes no command, by whatever route it
// comes (a menu item, a click, an assistive press, a deferred or queued trigger); a check mark
// that an item toggled by itself comes back, and the buttons end as the box's own command leaves
// them. When the box closes, the keyboard focus goes back to Done.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/window/components.h"
#include "url_catcher.h"
#include "window_probe.h"

using namespace uitest;
using puzzle::FieldColour;

namespace {

// Long enough for any command to arrive on a machine whose cores are all busy; only a command
// that never comes waits this long.
constexpr int kArrival = 30000;

// Whether the command a row names reaches the window at all: a greyed button's click and press
// go nowhere.
bool Arrives(const TfTG& window, const QString& command) {
    if (command.startsWith(QLatin1String("bt"))) {
        return Button(window, qPrintable(command.section(u' ', 0, 0)))->isEnabled();
    }
    return true;
}

// The command a row names: a menu item by its name, or another route to the window.
void Perform(const TfTG& window, const QString& command) {
    if (command == QLatin1String("assistive New")) {
        PressMenuItem(window, "mPuzzleNew");
    } else if (command == QLatin1String("number click")) {
        ClickNumber(window, 1, 2);
    } else if (command == QLatin1String("number press")) {
        PressAssistively(Number(window, 1, 2));
    } else if (command == QLatin1String("btDone click")) {
        QTest::mouseClick(Button(window, "btDone"), Qt::LeftButton);
    } else if (command.endsWith(QLatin1String(" press"))) {
        PressAssistively(Button(window, qPrintable(command.section(u' ', 0, 0))));
    } else {
        Action(window, command)->trigger();
    }
}

// Everything a command could change.
struct Seen {
    puzzle::PuzzleState state;
    QStringList checked;
    bool doneEnabled;
    bool showEnabled;
    bool visible;
};

Seen Look(const TfTG& window) {
    return {window.state(), CheckedItems(window), Button(window, "btDone")->isEnabled(),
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
    if (before.checked != after.checked) {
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

class BoxModalityTest final : public QObject {
    Q_OBJECT

  private slots:
    // Exit must not end the test program, should it get through.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        urls_ = std::make_unique<UrlCatcher>();
        window_ = OpenWindow();
    }

    void cleanup() {
        window_.reset();
        urls_.reset();
    }

    // Inside Done's "not solved" box (the Open state) and the About box (the Failed state, where
    // Show is active), every command comes to nothing, even with the event loop running; none is
    // left queued for when the box has closed.
    void commandsWaitForTheBox_data() {
        QTest::addColumn<bool>("doneBox");
        QTest::addColumn<QString>("command");
        const QStringList commands{"mPuzzleNew",
                                   "mPuzzleExit",
                                   "mOptionsSize4",
                                   "mOptionsSize5",
                                   "mOptionsSize6",
                                   "mOptionsSelectionExcluded",
                                   "mOptionsSelectionIncluded",
                                   "mHelpCopyright",
                                   "mHelpWebsite",
                                   "mHelpAbout",
                                   "assistive New",
                                   "number click",
                                   "number press",
                                   "btDone click",
                                   "btDone press",
                                   "btShow press"};
        for (const QString& command : commands) {
            if (command != QLatin1String("btShow press")) {
                QTest::addRow("Done's box, %s", qPrintable(command)) << true << command;
            }
            QTest::addRow("About box, %s", qPrintable(command)) << false << command;
        }
    }

    void commandsWaitForTheBox() {
        QFETCH(bool, doneBox);
        QFETCH(QString, command);
        EnterWrongAnswer(*window_);
        if (!doneBox) {
            window_->setBoxRunner([](QMessageBox&) {});
            QTest::mouseClick(Button(*window_, "btDone"), Qt::LeftButton);
        }

        QStringList boxes;
        QString changed;
        const Seen before = Look(*window_);
        window_->setBoxRunner([&](QMessageBox& box) {
            boxes.append(box.text());
            if (boxes.size() > 1) {
                return;
            }
            QVERIFY(window_->isBoxOpen());
            const int arrived = window_->commandsArrived();
            const bool arrives = Arrives(*window_, command);
            Perform(*window_, command);
            // A button's assistive press is posted: wait until the command has come and gone.
            QTRY_COMPARE_WITH_TIMEOUT(window_->commandsArrived(), arrived + (arrives ? 1 : 0),
                                      kArrival);
            changed = Difference(before, Look(*window_));
        });
        if (doneBox) {
            QTest::mouseClick(Button(*window_, "btDone"), Qt::LeftButton);
        } else {
            // The About box is posted, so that a screen reader's press answers first.
            Action(*window_, QStringLiteral("mHelpAbout"))->trigger();
            QTRY_COMPARE(boxes.size(), 1);
        }
        QVERIFY(!window_->isBoxOpen());
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        QVERIFY(urls_->opened.isEmpty());
        // Nothing was left posted for after the box.
        QCoreApplication::processEvents();
        const Seen after = Look(*window_);
        QVERIFY(after.state.Numbers == before.state.Numbers);
        QVERIFY(after.state.FieldColours == before.state.FieldColours);
        QCOMPARE(after.checked, before.checked);
        QVERIFY(after.visible);
        QCOMPARE(boxes.size(), 1);
        // Done's own command finished on its own puzzle: checked once, the solution on offer.
        QCOMPARE(after.doneEnabled, false);
        QCOMPARE(after.showEnabled, true);

        // Pressed again once the box is closed, New deals a puzzle that can be checked.
        PressMenuItem(*window_, "mPuzzleNew");
        QTRY_VERIFY(window_->state().Numbers != before.state.Numbers);
        QVERIFY(Button(*window_, "btDone")->isEnabled());
        QVERIFY(!Button(*window_, "btShow")->isEnabled());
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
        const Seen before = Look(*window_);

        int boxesSeen = 0;
        int arrived = -1;
        QDeadlineTimer deadline(kArrival);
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
        QVERIFY(window_->state().Numbers == before.state.Numbers);
        QVERIFY(window_->state().FieldColours == before.state.FieldColours);
        QCOMPARE(done->isEnabled(), !doneBox);
        QVERIFY(window_->isActiveWindow());
        focused.removeAll(nullptr);
        QVERIFY(!focused.isEmpty());
        QCOMPARE(focused.last(), done);
        QCOMPARE(QApplication::focusWidget(), doneBox ? nullptr : done);
    }

  private:
    std::unique_ptr<TfTG> window_;
    std::unique_ptr<UrlCatcher> urls_;
};

QTEST_MAIN(BoxModalityTest)
#include "ui_box_modality_test.moc"
