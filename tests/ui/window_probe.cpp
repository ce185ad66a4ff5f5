// Finding, driving and reading back the game window's components.
#include "window_probe.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "box_recorder.h"
#include "expected_texts.h"
#include "puzzle/random_source.h"
#include "ui/window/components.h"

namespace uitest {

namespace {

// Looks a component up by name and kind; a test cannot go on without it.
template <typename T>
T* Need(const TfTG& window, const QString& name) {
    // The search goes by name over QObject, so that actions can be found as well as widgets. Only
    // the first object of that name is tried, and the cast turns both a missing object and one of
    // the wrong kind into null.
    T* found = dynamic_cast<T*>(window.findChild<QObject*>(name));
    if (found == nullptr) {
        // qFatal ends the whole test program, which is why callers use the returned pointer
        // without a check.
        qFatal("the window has no component %s of the expected kind", qPrintable(name));
    }
    return found;
}

QString Field(int r, int c) {
    return QStringLiteral("field (%1, %2)").arg(r).arg(c);
}

QString Enabled(bool enabled) {
    return enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

// A hidden field is neither shown nor checked; a shown one carries its number, its mark and its
// names. Shown means shown while the window is, so that a closed window can be read as well.
QString FieldMismatch(const TfTG& window, const puzzle::PuzzleState& state, int r, int c) {
    const ui::FilledRect* square = Square(window, r, c);
    ui::StaticText* number = Number(window, r, c);
    // Indexes count from 0, so in a 5 x 5 puzzle field (4, 4) is active and field (5, 2) is not.
    const bool active = r < state.PuzzleSize && c < state.PuzzleSize;
    if (square->isVisibleTo(&window) != active || number->isVisibleTo(&window) != active) {
        return QStringLiteral("%1 square visible %2, number visible %3 in a %4 x %4 puzzle")
            .arg(Field(r, c))
            .arg(square->isVisibleTo(&window))
            .arg(number->isVisibleTo(&window))
            .arg(state.PuzzleSize);
    }
    const puzzle::FieldColour mark = state.FieldColours[r][c];
    // A hidden field has to be unchecked whatever colour the state holds for it, and an active one
    // is checked exactly when it is red or lime.
    const bool checked = active && mark != puzzle::FieldColour::White;
    // The widget and its accessible interface are asked separately, since either could miss a
    // change that the other reports.
    if (number->isChecked() != checked || AccessibleChecked(number) != checked) {
        return QStringLiteral("%1, %2, is checked %3 (to assistive technology %4)")
            .arg(Field(r, c), active ? expected::MarkWord(mark) : QStringLiteral("hidden"))
            .arg(number->isChecked())
            .arg(AccessibleChecked(number));
    }
    // Caption, fill and names of a hidden field are left unchecked, so old contents there are no
    // mismatch.
    if (!active) {
        return {};
    }
    const QString caption = QString::number(std::abs(state.Numbers[r][c]));
    if (number->caption() != caption) {
        return QStringLiteral("%1 shows \"%2\", holds %3")
            .arg(Field(r, c), number->caption(), caption);
    }
    if (square->fill() != MarkFill(mark)) {
        return QStringLiteral("%1 filled %2, is %3")
            .arg(Field(r, c), square->fill().name(), expected::MarkWord(mark));
    }
    const QString name = expected::FieldName(r, c, std::abs(state.Numbers[r][c]));
    // The description is built from the sum of the field's row and the sum of its column. Sums is
    // indexed by the kind of line first and the position second.
    const QString description = expected::FieldDescription(state.Sums[puzzle::kRowLines][r],
                                                           state.Sums[puzzle::kColumnLines][c]);
    QAccessibleInterface* accessible = Accessible(number);
    if (accessible->text(QAccessible::Name) != name ||
        accessible->text(QAccessible::Description) != description) {
        return QStringLiteral("%1 is named \"%2\" (\"%3\"), should be \"%4\" (\"%5\")")
            .arg(Field(r, c), accessible->text(QAccessible::Name),
                 accessible->text(QAccessible::Description), name, description);
    }
    return {};
}

QString SumMismatch(const TfTG& window, const puzzle::PuzzleState& state, int line, int k) {
    const QString kind =
        line == puzzle::kRowLines ? QStringLiteral("Row") : QStringLiteral("Column");
    ui::StaticText* sum = Sum(window, line, k);
    // A sum needs only its position to be below the size: in a 4 x 4 puzzle positions 0 to 3 are
    // shown, for rows and columns alike.
    const bool active = k < state.PuzzleSize;
    if (sum->isVisibleTo(&window) != active) {
        return QStringLiteral("%1 sum %2 visible %3 in a %4 x %4 puzzle")
            .arg(kind)
            .arg(k)
            .arg(sum->isVisibleTo(&window))
            .arg(state.PuzzleSize);
    }
    if (!active) {
        return {};
    }
    const QString caption = QString::number(state.Sums[line][k]);
    const QString name = expected::SumName(line, k, state.Sums[line][k]);
    if (sum->caption() != caption || AccessibleName(sum) != name) {
        return QStringLiteral("%1 sum %2 shows \"%3\" named \"%4\", should be \"%5\"")
            .arg(kind)
            .arg(k)
            .arg(sum->caption(), AccessibleName(sum), name);
    }
    return {};
}

// CheckedItems reports in this order, sizes before selection modes, and ShownMismatch builds its
// expected list the same way. Changing the order here would make equal choices compare as
// different.
const QStringList kChoiceItems{"mOptionsSize4", "mOptionsSize5", "mOptionsSize6",
                               "mOptionsSelectionExcluded", "mOptionsSelectionIncluded"};

}  // namespace

void SpaceClicksApart(TfTG& window) {
    // The lambda keeps its own copy of this time, and mutable lets it advance. Readings are 1 s, 2
    // s, 3 s and so on, however fast the test runs, so two readings are never less than a second
    // apart.
    auto now = std::chrono::steady_clock::time_point{};
    window.setClock([now]() mutable {
        now += std::chrono::seconds(1);
        return now;
    });
}

// Compares the window with the given game and returns the first difference found, or an empty
// string if there is none. The expected values come from the argument, not from the window's own
// state.
QString ShownMismatch(const TfTG& window, const puzzle::Game& value) {
    const puzzle::PuzzleState& state = value.state;
    // The loops run to the largest size rather than the current one, so that fields left visible
    // outside a smaller puzzle are found.
    for (int r = 0; r < puzzle::kMaxSize; ++r) {
        for (int c = 0; c < puzzle::kMaxSize; ++c) {
            if (QString field = FieldMismatch(window, state, r, c); !field.isEmpty()) {
                return field;
            }
        }
    }
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < puzzle::kMaxSize; ++k) {
            if (QString sum = SumMismatch(window, state, line, k); !sum.isEmpty()) {
                return sum;
            }
        }
    }
    // The help follows PuzzleSelection, the mode of the puzzle on show, while the menu check below
    // follows the options. The two can differ after an option is chosen and before New is pressed.
    if (Memo(window, "edHelp")->text() !=
        expected::HelpText(state.PuzzleSelection == puzzle::kExcluded)) {
        return QStringLiteral("the help memo does not explain the %1 mode")
            .arg(QString::fromStdString(state.PuzzleSelection));
    }
    const bool doneEnabled = Button(window, "btDone")->isEnabled();
    const bool showEnabled = Button(window, "btShow")->isEnabled();
    // Done belongs to an open round and Show to a failed one. In any other round both must be
    // disabled.
    if (doneEnabled != (value.round == puzzle::Round::Open) ||
        showEnabled != (value.round == puzzle::Round::Failed)) {
        return QStringLiteral("in a %1 round Done is %2 and Show %3")
            .arg(QLatin1String(puzzletest::RoundName(value.round)), Enabled(doneEnabled),
                 Enabled(showEnabled));
    }
    // Exactly one size and one mode are expected. Two checked sizes, or none, make the lists
    // differ.
    const QStringList checked{QStringLiteral("mOptionsSize%1").arg(state.SizeOption),
                              state.SelectionOption == puzzle::kExcluded
                                  ? QStringLiteral("mOptionsSelectionExcluded")
                                  : QStringLiteral("mOptionsSelectionIncluded")};
    if (CheckedItems(window) != checked) {
        return QStringLiteral("the menu checks [%1], the options are [%2]")
            .arg(CheckedItems(window).join(QStringLiteral(", ")),
                 checked.join(QStringLiteral(", ")));
    }
    return {};
}

QStringList CheckedItems(const TfTG& window) {
    QStringList checked;
    for (const QString& name : kChoiceItems) {
        if (Action(window, name)->isChecked()) {
            checked.append(name);
        }
    }
    return checked;
}

QAccessibleInterface* Accessible(QObject* object) {
    // Qt owns and caches the interface it returns, so callers must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    }
    return accessible;
}

QString AccessibleName(QObject* object) {
    return Accessible(object)->text(QAccessible::Name);
}

bool AccessibleChecked(QObject* object) {
    // The state is a set of bit fields, and the comparison turns this one into a plain bool.
    return Accessible(object)->state().checked != 0;
}

void DoAction(QObject* object, const QString& action) {
    QAccessibleActionInterface* actions = Accessible(object)->actionInterface();
    if (actions == nullptr) {
        qFatal("%s has no actions", qPrintable(object->objectName()));
    }
    // doAction returns nothing, so a test has to look at the window to learn whether the action
    // took effect.
    actions->doAction(action);
}

void PressAssistively(QObject* object) {
    DoAction(object, QAccessibleActionInterface::pressAction());
}

void PressMenuItem(const TfTG& window, const char* name) {
    QAction* action = Action(window, QString::fromLatin1(name));
    // The item is reached through its menu, as assistive technology would do it. This needs the
    // menu to be the first object the action was added to.
    QMenu* menu = qobject_cast<QMenu*>(action->associatedObjects().value(0));
    // The position among the menu's actions serves as the child index, and separators count. In
    // the Help menu, About is at index 3 because the separator takes index 2.
    QAccessibleInterface* entry =
        Accessible(menu)->child(static_cast<int>(menu->actions().indexOf(action)));
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

std::unique_ptr<TfTG> OpenWindow(uint32_t seed) {
    // The seed goes into the random source handed to the window, which takes ownership of it.
    auto window = std::make_unique<TfTG>(std::make_unique<puzzle::ClockRandom>(seed));
    // The clock and the box recorder are put in place before the window is shown, so they are
    // already there for anything that happens on showing.
    SpaceClicksApart(*window);
    RecordBoxes(*window);
    window->show();
    // Showing is asynchronous. Waiting for exposure keeps tests from clicking on or grabbing a
    // window that is not yet on screen.
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qFatal("the game window was never exposed");
    }
    return window;
}

QString IndexedName(const char* prefix, int first, int second) {
    // The indexes are joined without a separator: "shGrid", 2 and 3 give "shGrid23". Names stay
    // unambiguous only while both indexes have one digit.
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(first).arg(second);
}

QWidget* Component(const TfTG& window, const QString& name) {
    // Accepts any widget, but not an action: a QAction is no QWidget and would end the program in
    // Need.
    return Need<QWidget>(window, name);
}

QWidget* Client(const TfTG& window) {
    return Need<QWidget>(window, QStringLiteral("fTGClient"));
}

ui::FilledRect* Square(const TfTG& window, int row, int column) {
    return Need<ui::FilledRect>(window, IndexedName("shGrid", row, column));
}

ui::StaticText* Number(const TfTG& window, int row, int column) {
    return Need<ui::StaticText>(window, IndexedName("laGrid", row, column));
}

ui::StaticText* Sum(const TfTG& window, int line, int k) {
    return Need<ui::StaticText>(window, IndexedName("laSum", line, k));
}

ui::Memo* Memo(const TfTG& window, const char* name) {
    return Need<ui::Memo>(window, QString::fromLatin1(name));
}

QPushButton* Button(const TfTG& window, const char* name) {
    return Need<QPushButton>(window, QString::fromLatin1(name));
}

QAction* Action(const TfTG& window, const QString& name) {
    return Need<QAction>(window, name);
}

void DealPuzzle(TfTG& window, int size, std::string_view mode) {
    // The options are set before New is triggered, since New deals with the options in force. A
    // size without a menu item, such as 7, ends the program in the lookup.
    Action(window, QStringLiteral("mOptionsSize%1").arg(size))->trigger();
    // Any mode other than kExcluded selects the included item.
    Action(window, mode == puzzle::kExcluded ? QStringLiteral("mOptionsSelectionExcluded")
                                             : QStringLiteral("mOptionsSelectionIncluded"))
        ->trigger();
    Action(window, QStringLiteral("mPuzzleNew"))->trigger();
}

void ClickNumber(const TfTG& window, int row, int column) {
    ui::StaticText* number = Number(window, row, column);
    // The event goes straight to the number's widget, whatever may lie above it. ClickClientAt
    // sends its click to the window instead and lets Qt find the widget under the point.
    QTest::mouseClick(number, Qt::LeftButton, {}, number->rect().center());
}

void ClickClientAt(const TfTG& window, QPoint clientPoint) {
    // The client area can be offset inside the window, for instance below a menu bar, so the point
    // is translated to window coordinates first.
    const QPoint windowPoint = Client(window)->mapTo(&window, clientPoint);
    // windowHandle() is null until the native window has been created, so the window must have
    // been shown before.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, windowPoint);
}

// Uses isVisible(), which is false for every part of a hidden window, so this check needs the
// window to be on show. FieldMismatch asks isVisibleTo() and also works on a closed one.
QString GridShownMismatch(const TfTG& window, int n) {
    for (int r = 0; r < puzzle::kMaxSize; ++r) {
        for (int c = 0; c < puzzle::kMaxSize; ++c) {
            const bool expected = r < n && c < n;
            // The casts give both elements the same type, which a braced list in a range-based for
            // needs.
            for (QWidget* part : {static_cast<QWidget*>(Square(window, r, c)),
                                  static_cast<QWidget*>(Number(window, r, c))}) {
                if (part->isVisible() != expected) {
                    return QStringLiteral("%1 visible %2 in a %3 x %3 puzzle")
                        .arg(part->objectName())
                        .arg(part->isVisible())
                        .arg(n);
                }
            }
        }
    }
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < puzzle::kMaxSize; ++k) {
            const ui::StaticText* sum = Sum(window, line, k);
            if (sum->isVisible() != (k < n)) {
                return QStringLiteral("%1 visible %2 in a %3 x %3 puzzle")
                    .arg(sum->objectName())
                    .arg(sum->isVisible())
                    .arg(n);
            }
        }
    }
    return {};
}

QString MarksMismatch(const TfTG& window, const puzzle::Grid<puzzle::FieldColour>& marks) {
    // One picture serves all fields, so they are compared as they stood at a single moment.
    const QImage image = GrabClient(window);
    const int n = window.state().PuzzleSize;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QColor want = MarkFill(marks[r][c]);
            const ui::FilledRect* square = Square(window, r, c);
            // A point in the band above the number, clear of the digit and the outline.
            const QColor painted = PixelAt(image, square->geometry().topLeft() + QPoint(6, 6));
            // The mark is checked in three places: the state, the fill set on the square, and the
            // pixel actually painted. A fill that was set but not repainted fails only on the
            // last.
            if (window.state().FieldColours[r][c] != marks[r][c] || square->fill() != want ||
                painted != want) {
                return QStringLiteral("field (%1, %2) filled %3, painted %4, wanted %5")
                    .arg(r)
                    .arg(c)
                    .arg(square->fill().name(), painted.name(), want.name());
            }
        }
    }
    return {};
}

ShownPuzzle ReadShownPuzzle(const TfTG& window) {
    const auto value = [](const ui::StaticText* label) {
        bool ok = false;
        const int number = label->caption().toInt(&ok);
        // A caption that is not a whole number reads as -1 instead of 0, which toInt returns on
        // failure.
        return ok ? number : -1;
    };
    ShownPuzzle shown;
    while (shown.size < puzzle::kMaxSize && Sum(window, 0, shown.size)->isVisible()) {
        ++shown.size;
    }
    for (int r = 0; r < shown.size; ++r) {
        for (int c = 0; c < shown.size; ++c) {
            shown.numbers[r][c] = value(Number(window, r, c));
        }
    }
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < shown.size; ++k) {
            shown.sums[line][k] = value(Sum(window, line, k));
        }
    }
    return shown;
}

bool SolvedBy(const ShownPuzzle& shown, const puzzle::Grid<puzzle::FieldColour>& marks,
              bool excluded) {
    // Only numbers and sums read from the captions go in, so the solution is judged by what the
    // player sees and not by the window's state.
    return puzzletest::SolvedBy(shown.numbers, shown.sums, shown.size, marks, excluded);
}

QColor MarkFill(puzzle::FieldColour colour) {
    switch (colour) {
        case puzzle::FieldColour::Red:
            return {255, 0, 0};
        case puzzle::FieldColour::Lime:
            return {0, 255, 0};
        case puzzle::FieldColour::White:
            // White leaves the switch and shares the return below. Without a default case,
            // compilers can warn when a new colour is not handled here.
            break;
    }
    return {255, 255, 255};
}

QString LfText(std::string_view text) {
    // A string_view need not end in a null character, so the length is passed along. Only the pair
    // CR LF is replaced; a lone CR stays.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QImage GrabClient(const TfTG& window) {
    return Client(window)->grab().toImage();
}

QColor PixelAt(const QImage& image, QPoint clientPoint) {
    const qreal ratio = image.devicePixelRatio();
    // A grab on a scaled display has more pixels than the client area has points. At a ratio of 2,
    // client point (6, 6) is image pixel (12, 12).
    return image.pixelColor((QPointF(clientPoint) * ratio).toPoint());
}

bool AnyPixel(const QImage& image, QRect clientRect, const std::function<bool(QColor)>& test) {
    // QRect's bottom() and right() are the last row and column inside, hence <=. An empty
    // rectangle runs no iteration and gives false.
    for (int y = clientRect.top(); y <= clientRect.bottom(); ++y) {
        for (int x = clientRect.left(); x <= clientRect.right(); ++x) {
            if (test(PixelAt(image, {x, y}))) {
                return true;
            }
        }
    }
    return false;
}

bool AllPixels(const QImage& image, QRect clientRect, const std::function<bool(QColor)>& test) {
    // All pixels pass exactly when none fails, so the search stops at the first failure. For an
    // empty rectangle the answer is true.
    return !AnyPixel(image, clientRect, [&test](QColor colour) { return !test(colour); });
}

bool IsDark(QColor colour) {
    // The limits are exclusive: a channel of 79 still counts as dark, 80 does not. The margin lets
    // smoothed edges of black text pass.
    return colour.red() < 80 && colour.green() < 80 && colour.blue() < 80;
}

bool IsSumBlue(QColor colour) {
    // Red and green must be low as well, since white also has a blue channel of 255.
    return colour.blue() > 200 && colour.red() < 80 && colour.green() < 80;
}

}  // namespace uitest
