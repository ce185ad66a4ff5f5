// The window as it opens: a 5 x 5 puzzle in excluded mode, its texts, its menu and its focus.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "expected_texts.h"
#include "ui/window/components.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

// A menu's entries as names: an item's or separator's object name, a submenu's object name.
QStringList EntryNames(const QList<QAction*>& actions) {
    // Names come out in menu order, and the tests compare the list as a whole, so a swapped, extra
    // or missing entry shows up as a difference.
    QStringList names;
    for (const QAction* action : actions) {
        // menu() gives null for an action that opens no submenu. For one that does, the name sits
        // on the QMenu, so the action's own object name is not used.
        const QMenu* submenu = action->menu<QMenu*>();
        names.append(submenu != nullptr ? submenu->objectName() : action->objectName());
    }
    return names;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test. A slot ending
// in _data is not a test itself: it fills the table for the slot of the same name, which then runs
// once per row.
class StartStateTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    // GridShownMismatch gives an empty string when the grid matches and otherwise a description of
    // the first difference, which becomes the failure message. With 5 as its argument it also
    // demands that squares, numbers and sums at index 5 or above stay hidden.
    void showsFiveByFivePuzzle() {
        QCOMPARE(window_->state().PuzzleSize, 5);
        QCOMPARE(window_->state().PuzzleSelection, std::string(puzzle::kExcluded));
        const QString mismatch = GridShownMismatch(*window_, 5);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void captionsShowThePuzzle() {
        const puzzle::PuzzleState& state = window_->state();
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                // The grid shows numbers without their sign, so a stored -7 has to read "7". The
                // sums further down are compared with their sign kept.
                QCOMPARE(Number(*window_, r, c)->caption(),
                         QString::number(std::abs(state.Numbers[r][c])));
                // White is the fill of an unmarked field, so no field may start out marked.
                QCOMPARE(Square(*window_, r, c)->fill(), QColor(Qt::white));
            }
        }
        for (int line = 0; line < 2; ++line) {
            for (int k = 0; k < 5; ++k) {
                QCOMPARE(Sum(*window_, line, k)->caption(), QString::number(state.Sums[line][k]));
            }
        }
    }

    // Done enabled with Show disabled is the pair that ShownMismatch expects of a round in its
    // Open state.
    void buttonsAreOpen() {
        QVERIFY(Button(*window_, "btDone")->isEnabled());
        QVERIFY(!Button(*window_, "btShow")->isEnabled());
        QCOMPARE(Button(*window_, "btDone")->text(), QStringLiteral("Done"));
        QCOMPARE(Button(*window_, "btShow")->text(), QStringLiteral("Show"));
    }

    // The fixed texts as the player reads them, written out here in full so that a slip in the
    // game's own copy shows; the included help is what New writes after that mode is chosen.
    void textsReadAsWritten_data() {
        // Names and types of the columns must agree with the QFETCH lines of the test. They are
        // matched only at run time, so a renamed column still compiles and then fails.
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("included");
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << "StaticText1" << false << "Logic game: Tally Grid.";
        QTest::newRow("rules")
            << "edRules" << false
            << "Tally Grid rules:\n\n1. Highlight some fields of the grid, in order to include "
               "them into resp. exclude them from the selection.\n\n2. The sum of all selected "
               "numbers in a row or column must be equal to the corresponding row resp. column "
               "numbers, shown at the left resp. top of the grid.";
        // HelpText takes true for the excluded mode, the reverse of the "included" column. That is
        // why this row pairs false with HelpText(true) and the next one true with HelpText(false).
        QTest::newRow("help, excluded") << "edHelp" << false << expected::HelpText(true);
        QTest::newRow("help, included") << "edHelp" << true << expected::HelpText(false);
    }

    void textsReadAsWritten() {
        QFETCH(QString, component);
        QFETCH(bool, included);
        QFETCH(QString, text);
        // Only the included row deals again, because the help text changes with the deal. The
        // other rows read the window as they find it.
        if (included) {
            DealPuzzle(*window_, 5, puzzle::kIncluded);
        }
        QWidget* shown = Component(*window_, component);
        // The texts live in two kinds of widget, so the component is fetched as a plain QWidget
        // and the cast decides how to read it: text() for a QLabel, caption() for a
        // ui::StaticText.
        if (const auto* memo = qobject_cast<QLabel*>(shown)) {
            QCOMPARE(memo->text(), text);
        } else {
            const auto* label = qobject_cast<ui::StaticText*>(shown);
            // QVERIFY leaves the function when it fails, so a widget of neither kind is reported
            // here and the null pointer is not used below.
            QVERIFY(label != nullptr);
            QCOMPARE(label->caption(), text);
        }
    }

    void windowTitle() { QCOMPARE(window_->windowTitle(), QStringLiteral("Tally Grid")); }

    // Of the five checkable rows, two start checked: the 5 x 5 size and the excluded mode, one for
    // each group of choices.
    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::newRow("New") << "mPuzzleNew"
                             << "New" << false << false;
        QTest::newRow("Exit") << "mPuzzleExit"
                              << "Exit" << false << false;
        QTest::newRow("4 x 4") << "mOptionsSize4"
                               << "4 x 4" << true << false;
        QTest::newRow("5 x 5") << "mOptionsSize5"
                               << "5 x 5" << true << true;
        QTest::newRow("6 x 6") << "mOptionsSize6"
                               << "6 x 6" << true << false;
        QTest::newRow("excluded") << "mOptionsSelectionExcluded"
                                  << "Highlight excluded numbers" << true << true;
        QTest::newRow("included") << "mOptionsSelectionIncluded"
                                  << "Highlight included numbers" << true << false;
        QTest::newRow("copyright") << "mHelpCopyright"
                                   << "Source and copyright" << false << false;
        QTest::newRow("website") << "mHelpWebsite"
                                 << "\"Puzzle Atelier\" website" << false << false;
        QTest::newRow("about") << "mHelpAbout"
                               << "About" << false << false;
    }

    void menuItems() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        // Action ends the program if the name is unknown, so the pointer needs no check here.
        const QAction* item = Action(*window_, name);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->isCheckable(), checkable);
        QCOMPARE(item->isChecked(), checked);
        QVERIFY(item->isEnabled());
    }

    void menus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Puzzle") << "mPuzzle"
                                << "Puzzle" << QStringList{"mPuzzleNew", "mPuzzleExit"};
        QTest::newRow("Options") << "mOptions"
                                 << "Options" << QStringList{"mOptionsSize", "mOptionsSelection"};
        QTest::newRow("Puzzle size")
            << "mOptionsSize"
            << "Puzzle size" << QStringList{"mOptionsSize4", "mOptionsSize5", "mOptionsSize6"};
        QTest::newRow("Number selection")
            << "mOptionsSelection"
            << "Number selection"
            << QStringList{"mOptionsSelectionExcluded", "mOptionsSelectionIncluded"};
        // The separator counts as an entry and is listed by its object name, MenuItem1.
        // menuBarOrder checks that this entry really is a separator.
        QTest::newRow("Help") << "mHelp"
                              << "Help"
                              << QStringList{"mHelpCopyright", "mHelpWebsite", "MenuItem1",
                                             "mHelpAbout"};
    }

    void menus() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        // findChild returns null for an unknown name, unlike the lookups of the window probe, so
        // the result is checked before use.
        const auto* menu = window_->findChild<QMenu*>(name);
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), title);
        QCOMPARE(EntryNames(menu->actions()), entries);
    }

    void menuBarOrder() {
        // The parentheses around the expected list keep the macro from taking the commas inside
        // the braces as argument separators.
        QCOMPARE(EntryNames(window_->menuBar()->actions()),
                 (QStringList{"mPuzzle", "mOptions", "mHelp"}));
        QVERIFY(Action(*window_, QStringLiteral("MenuItem1"))->isSeparator());
    }

    // Captions are shown as written; an ampersand would turn into a keyboard shortcut.
    void noCaptionHasAmpersand() {
        // findChildren searches the whole tree below the window, so items of nested submenus are
        // covered too.
        for (const QAction* action : window_->findChildren<QAction*>()) {
            QVERIFY2(!action->text().contains(u'&'), qPrintable(action->text()));
        }
        for (const QMenu* menu : window_->findChildren<QMenu*>()) {
            QVERIFY2(!menu->title().contains(u'&'), qPrintable(menu->title()));
        }
        for (const QPushButton* button : window_->findChildren<QPushButton*>()) {
            QVERIFY2(!button->text().contains(u'&'), qPrintable(button->text()));
        }
    }

    void doneIsTheOnlyTabStop() {
        QStringList tabStops;
        for (const QWidget* widget : window_->findChildren<QWidget*>()) {
            // TabFocus is one bit of the policy, and StrongFocus contains it as well. Testing the
            // bit finds both, where comparing with Qt::TabFocus would miss the second.
            if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
                tabStops.append(widget->objectName());
            }
        }
        QCOMPARE(tabStops, QStringList{"btDone"});
        // The window's own focusWidget() is set even while the window is inactive, so no
        // activation is needed here.
        QCOMPARE(window_->focusWidget(), Button(*window_, "btDone"));
    }

    void tabKeepsFocusOnDone() {
        window_->activateWindow();
        // QApplication::focusWidget() follows the active window, so the checks below mean nothing
        // until activation has arrived.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QPushButton* done = Button(*window_, "btDone");
        QCOMPARE(QApplication::focusWidget(), done);
        // With a single tab stop, Tab wraps round to the same button. The check after each press
        // stops the test as soon as the focus moves, before another key goes elsewhere.
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), done);
        }
    }
};

// QTEST_MAIN supplies main() and the application object. The moc file is included after it because
// a class with Q_OBJECT declared in a .cpp file needs its generated code in the same file.
QTEST_MAIN(StartStateTest)
#include "ui_start_state_test.moc"
