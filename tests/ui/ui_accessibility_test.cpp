// What assistive technology sees: fields as check boxes with their events, the announcement of a
// toggle, the tree of what a player perceives, sum names, and menu items whose press answers at
// once.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "accessibility_recording.h"
#include "expected_texts.h"
#include "routes.h"
#include "ui/window/announcements.h"
#include "ui/window/components.h"
#include "ui/window/texts.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;
using puzzle::FieldColour;
using puzzle::kMaxSize;

namespace {

// The field's name as a person says it: rows and columns from 1, the number shown.
QString FieldName(const TfTG& window, int r, int c) {
    return expected::FieldName(r, c, std::abs(window.state().Numbers[r][c]));
}

// Every interface below `root`, depth first, each after checking that its parent counts it as
// the child it was reached as.
void Walk(QAccessibleInterface* root, QList<QAccessibleInterface*>& all, QStringList& problems) {
    all.append(root);
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr) {
            problems.append(
                QStringLiteral("%1 has no child %2").arg(root->text(QAccessible::Name)).arg(i));
            continue;
        }
        if (root->indexOfChild(child) != i) {
            problems.append(QStringLiteral("child %1 of \"%2\" has index %3")
                                .arg(i)
                                .arg(root->text(QAccessible::Name))
                                .arg(root->indexOfChild(child)));
        }
        Walk(child, all, problems);
    }
}

using Marks = puzzle::Grid<FieldColour>;

Marks Unmarked() {
    Marks marks{};
    for (auto& row : marks) {
        row.fill(FieldColour::White);
    }
    return marks;
}

}  // namespace

class AccessibilityTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    void fieldIsCheckBox_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("excluded, first field") << "excluded" << 0 << 0;
        QTest::newRow("excluded, row 3 column 4") << "excluded" << 2 << 3;
        QTest::newRow("included, last field") << "included" << 4 << 4;
        QTest::newRow("included, row 5 column 1") << "included" << 4 << 0;
    }

    // A check box that is checked exactly while marked, in either mode, whose name carries no
    // mark and whose description gives its line targets.
    void fieldIsCheckBox() {
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(int, column);
        DealPuzzle(*window_, 5, mode.toStdString());
        ui::StaticText* number = Number(*window_, row, column);
        QAccessibleInterface* field = Accessible(number);
        QCOMPARE(field->role(), QAccessible::CheckBox);
        QVERIFY(field->state().checkable);
        QCOMPARE(field->text(QAccessible::Description),
                 expected::FieldDescription(window_->state().Sums[puzzle::kRowLines][row],
                                            window_->state().Sums[puzzle::kColumnLines][column]));
        QCOMPARE(field->actionInterface()->actionNames(),
                 (QStringList{QAccessibleActionInterface::pressAction(),
                              QAccessibleActionInterface::toggleAction()}));
        for (const bool marked : {false, true, false}) {
            QCOMPARE(field->state().checked, marked);
            QCOMPARE(AccessibleName(number), FieldName(*window_, row, column));
            QCOMPARE(number->caption(),
                     QString::number(std::abs(window_->state().Numbers[row][column])));
            ClickNumber(*window_, row, column);
        }
    }

    // Every change of a field's checked state sends one event, once the state has changed; the
    // fields that keep their state send none.
    void checkedEvents_data() {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QList<ui::Command>>("commands");
        QTest::addColumn<QString>("mode");
        using namespace ui::command;
        QTest::newRow("click marks")
            << Route::Click << QList<ui::Command>{Toggle{1, 4}} << "excluded";
        QTest::newRow("accessible press, included")
            << Route::Press << QList<ui::Command>{Toggle{2, 3}} << "included";
        QTest::newRow("accessible toggle")
            << Route::ToggleAction << QList<ui::Command>{Toggle{4, 1}} << "excluded";
        QTest::newRow("Show reveals") << Route::Click << QList<ui::Command>{Show{}} << "excluded";
        QTest::newRow("Show reveals, included")
            << Route::Click << QList<ui::Command>{Show{}} << "included";
        QTest::newRow("New clears") << Route::Menu << QList<ui::Command>{New{}} << "included";
        QTest::newRow("New at 4 x 4 clears the hidden fields")
            << Route::Menu << QList<ui::Command>{ChooseSize{4}, New{}} << "excluded";
    }

    void checkedEvents() {
        QFETCH(Route, route);
        QFETCH(QList<ui::Command>, commands);
        QFETCH(QString, mode);
        DealPuzzle(*window_, 6, mode.toStdString());
        const FieldColour mark = mode == "excluded" ? FieldColour::Red : FieldColour::Lime;
        // Marked beforehand: a corner, a field that only a 6 x 6 puzzle shows, and one inside.
        Marks marks = Unmarked();
        for (const auto& [r, c] : {std::pair{0, 0}, std::pair{5, 5}, std::pair{2, 3}}) {
            ClickNumber(*window_, r, c);
            marks[r][c] = mark;
        }
        window_->setBoxRunner([](QMessageBox&) {});
        if (std::holds_alternative<ui::command::Show>(commands.front())) {
            // Show is on offer once Done has judged the marks wrong.
            QTest::mouseClick(Button(*window_, "btDone"), Qt::LeftButton);
            QVERIFY(Button(*window_, "btShow")->isEnabled());
        }
        const Recording recording;

        // The marks each command leaves, by the test's own reckoning.
        Marks expected = marks;
        for (const ui::Command& command : commands) {
            Send(*window_, route, command);
            if (const auto* toggle = std::get_if<ui::command::Toggle>(&command)) {
                FieldColour& field = expected[toggle->row][toggle->column];
                field = field == FieldColour::White ? mark : FieldColour::White;
            } else if (std::holds_alternative<ui::command::Show>(command)) {
                expected = SolutionMarks(window_->state());
            } else if (std::holds_alternative<ui::command::New>(command)) {
                expected = Unmarked();
            }
        }

        for (int r = 0; r < kMaxSize; ++r) {
            for (int c = 0; c < kMaxSize; ++c) {
                ui::StaticText* number = Number(*window_, r, c);
                const bool checked = expected[r][c] != FieldColour::White;
                const bool changed = checked != (marks[r][c] != FieldColour::White);
                QList<bool> events;
                for (const Seen& seen : SeenEvents()) {
                    if (seen.object == number && seen.type == QAccessible::StateChanged) {
                        events.append(seen.checkedThen);
                    }
                }
                const QString where = QStringLiteral("field (%1, %2)").arg(r).arg(c);
                QVERIFY2(AccessibleChecked(number) == checked, qPrintable(where));
                QVERIFY2(events == (changed ? QList<bool>{checked} : QList<bool>{}),
                         qPrintable(where));
            }
        }
    }

    // Each toggle by the player is announced once the field's state has changed, through a
    // notification that paints nothing where Qt has no announcement event of its own.
    void toggleIsAnnounced_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("press");
        QTest::addColumn<QString>("markWord");
        QTest::newRow("click, excluded") << "excluded" << false << "excluded";
        QTest::newRow("press, excluded") << "excluded" << true << "excluded";
        QTest::newRow("click, included") << "included" << false << "included";
        QTest::newRow("press, included") << "included" << true << "included";
    }

    void toggleIsAnnounced() {
        QFETCH(QString, mode);
        QFETCH(bool, press);
        QFETCH(QString, markWord);
        DealPuzzle(*window_, 5, mode.toStdString());
        const Recording recording;
        auto* announcer = window_->findChild<ui::Announcer*>();
        QVERIFY(announcer != nullptr);
        const int row = 3;
        const int column = 2;
        ui::StaticText* number = Number(*window_, row, column);
        for (const QString& word : {markWord, QStringLiteral("unmarked")}) {
            SeenEvents().clear();
            if (press) {
                DoAction(number, QAccessibleActionInterface::pressAction());
            } else {
                ClickNumber(*window_, row, column);
            }
            QCOMPARE(SeenEvents().size(), 2);
            QCOMPARE(SeenEvents().at(0).object, number);
            const Seen& heard = SeenEvents().at(1);
            QVERIFY(IsAnnouncement(heard));
            QCOMPARE(heard.message, FieldName(*window_, row, column) + QStringLiteral(", ") + word);
            if (heard.object == announcer) {
                QAccessibleInterface* notification = Accessible(announcer);
                QCOMPARE(notification->role(), QAccessible::Notification);
                QVERIFY(!notification->state().invisible);
            }
        }

        // The same pixels with the notification shown and without it.
        const QImage shown = GrabClient(*window_);
        announcer->withdraw();
        QCOMPARE(GrabClient(*window_), shown);
    }

    // A field that a smaller puzzle hides offers no action, and a client that kept hold of it
    // from a larger puzzle presses it to no effect, as does a click that waited behind the New
    // that hid it: no mark, no event, nothing announced.
    void hiddenFieldTakesNoPress_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("press") << QAccessibleActionInterface::pressAction();
        QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
        // A click that waited its turn behind the New that hid its field.
        QTest::newRow("late click") << QString();
    }

    void hiddenFieldTakesNoPress() {
        QFETCH(QString, action);
        DealPuzzle(*window_, 6, puzzle::kExcluded);
        ClickNumber(*window_, 5, 5);
        DealPuzzle(*window_, 4, puzzle::kExcluded);
        ui::StaticText* hidden = Number(*window_, 5, 5);
        auto* announcer = window_->findChild<ui::Announcer*>();
        QVERIFY(announcer != nullptr);
        QVERIFY(!hidden->isVisible());
        QVERIFY(Accessible(hidden)->actionInterface()->actionNames().isEmpty());

        const QColor fill = Square(*window_, 5, 5)->fill();
        const QString heard = announcer->accessibleName();
        const puzzle::FieldColour mark = window_->state().FieldColours[5][5];

        const Recording recording;
        if (action.isEmpty()) {
            window_->laGrid55Click();
        } else {
            DoAction(hidden, action);
        }
        QCOMPARE(window_->state().FieldColours[5][5], mark);
        QVERIFY(!AccessibleChecked(hidden));
        QVERIFY(SeenEvents().isEmpty());
        QCOMPARE(announcer->accessibleName(), heard);
        QCOMPARE(Square(*window_, 5, 5)->fill(), fill);
    }

    // The next command takes the announcement away, so it never outlives the state it told.
    // Qt's own announcement event leaves nothing behind; the notification that stands in for it
    // on older Qt is hidden again.
    void announcementEndsWithNextCommand() {
        auto* announcer = window_->findChild<ui::Announcer*>();
        const Recording recording;
        ClickNumber(*window_, 0, 0);
        QCOMPARE(Announced().size(), 1);
        Action(*window_, QStringLiteral("mOptionsSize6"))->trigger();
        QVERIFY(!announcer->isVisible());
    }

    // What a sighted player sees change away from the focus is heard too: Show on offer after a
    // wrong check, the solution shown, a new deal; a right check says it all in its box. The
    // notification still paints nothing.
    void changesAreAnnounced_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mode");
        QTest::newRow("5 x 5, excluded") << 5 << "excluded";
        QTest::newRow("4 x 4, included") << 4 << "included";
        QTest::newRow("6 x 6, excluded") << 6 << "excluded";
    }

    void changesAreAnnounced() {
        QFETCH(int, size);
        QFETCH(QString, mode);
        auto* announcer = window_->findChild<ui::Announcer*>();
        const Recording recording;
        // The last message announced, each new one heard once.
        qsizetype told = 0;
        const auto heard = [&told] {
            const QStringList messages = Announced();
            const qsizetype before = std::exchange(told, messages.size());
            return messages.size() == before + 1 ? messages.last() : QString();
        };
        window_->setBoxRunner([](QMessageBox&) {});
        DealPuzzle(*window_, size, mode.toStdString());
        QCOMPARE(heard(), expected::HeardDealt(size, mode));

        QTest::mouseClick(Button(*window_, "btDone"), Qt::LeftButton);
        QCOMPARE(heard(), expected::HeardNotSolved());

        const puzzle::Grid<FieldColour> solution = SolutionMarks(window_->state());
        int marked = 0;
        for (const auto& row : solution) {
            marked += static_cast<int>(std::count_if(
                row.begin(), row.end(), [](FieldColour c) { return c != FieldColour::White; }));
        }
        QTest::mouseClick(Button(*window_, "btShow"), Qt::LeftButton);
        QCOMPARE(heard(), expected::HeardRevealed(marked, mode));
        const QImage shown = GrabClient(*window_);
        announcer->withdraw();
        QCOMPARE(GrabClient(*window_), shown);

        // The solution on screen checks, in a fresh round; the box says so, the announcer nothing.
        Action(*window_, QStringLiteral("mPuzzleNew"))->trigger();
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                if (SolutionMarks(window_->state())[r][c] != FieldColour::White) {
                    ClickNumber(*window_, r, c);
                }
            }
        }
        told = Announced().size();
        QTest::mouseClick(Button(*window_, "btDone"), Qt::LeftButton);
        QVERIFY(!Button(*window_, "btShow")->isEnabled());
        QCOMPARE(Announced().size(), told);
        QVERIFY(!announcer->isVisible());
    }

    // Only what a player perceives: no squares, no field or sum of the rows and columns a smaller
    // puzzle hides, and no object named by a bare number.
    void treeHoldsWhatIsShown_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("4 x 4") << 4;
        QTest::newRow("5 x 5") << 5;
        QTest::newRow("6 x 6") << 6;
    }

    void treeHoldsWhatIsShown() {
        QFETCH(int, size);
        // From the largest puzzle down, so that hidden fields once had names and marks.
        DealPuzzle(*window_, 6, puzzle::kExcluded);
        ClickNumber(*window_, 5, 5);
        DealPuzzle(*window_, size, puzzle::kExcluded);
        ClickNumber(*window_, 0, 0);

        QList<QAccessibleInterface*> all;
        QStringList problems;
        Walk(Accessible(window_.get()), all, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        int fields = 0;
        int sums = 0;
        for (QAccessibleInterface* accessible : all) {
            QObject* object = accessible->object();
            const QString name = accessible->text(QAccessible::Name);
            QVERIFY2(!QRegularExpression(QStringLiteral("^\\s*\\d+\\s*$")).match(name).hasMatch(),
                     qPrintable(QStringLiteral("an object is named \"%1\"").arg(name)));
            QVERIFY2(dynamic_cast<ui::FilledRect*>(object) == nullptr,
                     qPrintable(object->objectName()));
            // Menus are hidden until opened; the client area shows all it lists.
            if (auto* widget = qobject_cast<QWidget*>(object);
                widget != nullptr && Client(*window_)->isAncestorOf(widget)) {
                QVERIFY2(widget->isVisible(), qPrintable(widget->objectName() + " is hidden"));
            }
            if (auto* text = qobject_cast<ui::StaticText*>(object)) {
                (text->isPressable() ? fields : sums) += 1;
            }
        }
        // The title is the one static text that is neither a field nor a sum.
        QCOMPARE(fields, size * size);
        QCOMPARE(sums, 2 * size + 1);
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                QVERIFY(all.contains(Accessible(Number(*window_, r, c))));
            }
        }
        // The notification that tells of the toggle is there while it shows, which it does only
        // where Qt has no announcement event.
        auto* announcer = window_->findChild<ui::Announcer*>();
        QCOMPARE(all.contains(Accessible(announcer)), announcer->isVisible());
    }

    void sumNames_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("kind");
        for (const int size : {4, 5, 6}) {
            for (int k = 0; k < size; ++k) {
                QTest::addRow("%dx%d row %d", size, size, k + 1) << size << 0 << k << "Row";
                QTest::addRow("%dx%d column %d", size, size, k + 1) << size << 1 << k << "Column";
            }
        }
    }

    void sumNames() {
        QFETCH(int, size);
        QFETCH(int, line);
        QFETCH(int, k);
        QFETCH(QString, kind);
        DealPuzzle(*window_, size, puzzle::kExcluded);
        ui::StaticText* sum = Sum(*window_, line, k);
        QCOMPARE(AccessibleName(sum), QStringLiteral("%1 %2 sum: %3")
                                          .arg(kind)
                                          .arg(k + 1)
                                          .arg(window_->state().Sums[line][k]));
        QCOMPARE(Accessible(sum)->role(), QAccessible::StaticText);
        const QAccessibleActionInterface* actions = Accessible(sum)->actionInterface();
        QVERIFY(actions == nullptr || actions->actionNames().isEmpty());
    }

    // Pressing through the accessible interface and clicking with the mouse leave two windows
    // dealt from the same seed in the same state.
    void pressActsLikeClick_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("excluded, first field") << "excluded" << 0 << 0;
        QTest::newRow("excluded, inner field") << "excluded" << 3 << 1;
        QTest::newRow("included, last field") << "included" << 4 << 4;
    }

    void pressActsLikeClick() {
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(int, column);
        std::unique_ptr<TfTG> pressed = OpenWindow();
        DealPuzzle(*window_, 5, mode.toStdString());
        DealPuzzle(*pressed, 5, mode.toStdString());
        QVERIFY(window_->state().Numbers == pressed->state().Numbers);
        for (int round = 0; round < 2; ++round) {
            ClickNumber(*window_, row, column);
            DoAction(Number(*pressed, row, column), QAccessibleActionInterface::pressAction());
            QVERIFY(window_->state().FieldColours == pressed->state().FieldColours);
            for (int r = 0; r < 5; ++r) {
                for (int c = 0; c < 5; ++c) {
                    QCOMPARE(Square(*pressed, r, c)->fill(), Square(*window_, r, c)->fill());
                    QCOMPARE(AccessibleChecked(Number(*pressed, r, c)),
                             AccessibleChecked(Number(*window_, r, c)));
                }
            }
            QCOMPARE(pressed->state().FieldColours[row][column] == FieldColour::White, round == 1);
        }
    }

    // Menu items look to assistive technology as Qt shows them. A press answers at once: an item
    // that opens a box runs from the event loop, once the press has returned; the others run
    // in the press.
    void menuItemPressAnswersAtOnce_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("opensBox");
        QTest::newRow("About") << "mHelpAbout"
                               << "About" << false << true;
        QTest::newRow("Source and copyright") << "mHelpCopyright"
                                              << "Source and copyright" << false << true;
        QTest::newRow("New") << "mPuzzleNew"
                             << "New" << false << false;
        QTest::newRow("6 x 6") << "mOptionsSize6"
                               << "6 x 6" << true << false;
        QTest::newRow("included") << "mOptionsSelectionIncluded"
                                  << "Highlight included numbers" << true << false;
    }

    void menuItemPressAnswersAtOnce() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(bool, checkable);
        QFETCH(bool, opensBox);
        QAction* action = Action(*window_, item);
        QMenu* menu = nullptr;
        for (QObject* object : action->associatedObjects()) {
            menu = menu != nullptr ? menu : qobject_cast<QMenu*>(object);
        }
        QVERIFY(menu != nullptr);
        // Reached as a screen reader reaches it: as a child of its menu.
        QAccessibleInterface* menuAccessible = Accessible(menu);
        QAccessibleInterface* entry =
            menuAccessible->child(static_cast<int>(menu->actions().indexOf(action)));
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->object(), action);
        QCOMPARE(entry->role(), QAccessible::MenuItem);
        QCOMPARE(entry->text(QAccessible::Name), caption);
        QCOMPARE(entry->state().checkable, checkable);
        QCOMPARE(entry->state().checked, false);
        QCOMPARE(entry->parent()->object(), menu);
        QCOMPARE(entry->childCount(), 0);
        QCOMPARE(entry->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});

        QStringList boxes;
        window_->setBoxRunner([&boxes](QMessageBox& box) { boxes.append(box.windowTitle()); });
        const puzzle::PuzzleState before = window_->state();
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        if (opensBox) {
            QVERIFY(boxes.isEmpty());
            QTRY_COMPARE(boxes.size(), 1);
        } else if (checkable) {
            QVERIFY(action->isChecked());
        } else {
            QVERIFY(window_->state().Numbers != before.Numbers);
        }
        QCOMPARE(entry->state().checked, checkable);
    }

    // A submenu's item keeps Qt's shape: it holds the submenu and opens it.
    void submenuItem() {
        QMenuBar* bar = window_->menuBar();
        QAccessibleInterface* barAccessible = Accessible(bar);
        QAccessibleInterface* options = barAccessible->child(1);
        QVERIFY(options != nullptr);
        QCOMPARE(options->text(QAccessible::Name), QStringLiteral("Options"));
        QCOMPARE(options->role(), QAccessible::MenuItem);
        QCOMPARE(options->childCount(), 1);
        auto* menu = qobject_cast<QMenu*>(options->child(0)->object());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->objectName(), QStringLiteral("mOptions"));
        QCOMPARE(options->indexOfChild(options->child(0)), 0);
        QCOMPARE(options->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::showMenuAction()});
        options->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->hide();

        QAccessibleInterface* help =
            Accessible(window_->findChild<QMenu*>(QStringLiteral("mHelp")));
        QCOMPARE(help->child(2)->role(), QAccessible::Separator);
        QVERIFY(help->child(2)->actionInterface()->actionNames().isEmpty());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "ui_accessibility_test.moc"
