// Opening the game window for a test, finding, clicking and reading back its components.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "puzzle/game.h"
#include "puzzle/puzzle_state.h"
#include "tests/puzzle/deal_guarantees.h"
#include "ui/window/components.h"
#include "ui/window/layout.h"
#include "ui/window/tg.h"

class QAccessibleInterface;
class QAction;
class QObject;
class QPushButton;
class QWidget;

namespace ui {
class FilledRect;
class Memo;
class StaticText;
}  // namespace ui

namespace uitest {

// Places of the layout, as the tests compare them with widgets.
using ui::ToQRect;

// The seed test windows deal from, so that every run sees the same puzzles.
inline constexpr uint32_t kSeed = 20260114;

// A shown, exposed game window dealing from `seed`, its message boxes read by AnswerBoxes and
// never run.
std::unique_ptr<TfTG> OpenWindow(uint32_t seed = kSeed);

// A clock for the window's inputs on which every reading comes a second after the last, so that no
// press a test sends counts as a screen reader's repeat (and a wait of the rules for the keyboard
// or a screen reader is over at its next reading).
void SpaceClicksApart(TfTG& window);

// Component names carry two digits: row and column, or line kind and index.
QString IndexedName(const char* prefix, int first, int second);

// The named child of the window; a missing component stops the test program.
QWidget* Component(const TfTG& window, const QString& name);
QWidget* Client(const TfTG& window);
ui::FilledRect* Square(const TfTG& window, int row, int column);
ui::StaticText* Number(const TfTG& window, int row, int column);
ui::StaticText* Sum(const TfTG& window, int line, int k);
ui::Memo* Memo(const TfTG& window, const char* name);
QPushButton* Button(const TfTG& window, const char* name);
QAction* Action(const TfTG& window, const QString& name);

// Chooses a size and a highlight mode in the menu and deals a new puzzle with them.
void DealPuzzle(TfTG& window, int size, std::string_view mode);

// A left click at the centre of a field's number, sent to its label.
void ClickNumber(const TfTG& window, int row, int column);
// A left click at a point of the client area, delivered to whatever component the window finds
// under it, as a real click would be.
void ClickClientAt(const TfTG& window, QPoint clientPoint);

// The first mismatch between the components shown and an n x n puzzle, or an empty string.
QString GridShownMismatch(const TfTG& window, int n);

// The first field of the puzzle on screen whose stored mark, square fill or painted square differs
// from `marks`, or an empty string.
QString MarksMismatch(const TfTG& window, const puzzle::Grid<puzzle::FieldColour>& marks);

// The first way in which the window does not show `value`, or an empty string: every field and
// sum shown or hidden by the puzzle's size, their captions, fills, checked states and accessible
// texts, a hidden field neither shown nor checked, the help text, Done's and Show's enabled
// states by the round, and the menu's check marks by the options.
QString ShownMismatch(const TfTG& window, const puzzle::Game& value);

// What marks mean, as every test reads it.
using puzzletest::SolutionMarks;

// The choice items of the menu that carry a check mark, in menu order.
QStringList CheckedItems(const TfTG& window);

// What assistive technology sees of a component; one without an interface stops the test program.
QAccessibleInterface* Accessible(QObject* object);
QString AccessibleName(QObject* object);
bool AccessibleChecked(QObject* object);
// An accessible action, as a screen reader sends it; one the component lacks stops the test
// program.
void DoAction(QObject* object, const QString& action);
void PressAssistively(QObject* object);
// A menu item pressed as a screen reader presses it: through its menu's accessible child.
void PressMenuItem(const TfTG& window, const char* name);

// The puzzle as the player reads it off the screen: its size (how many row sums are visible),
// and the captions of its numbers and sums as numbers (-1 for a caption that is none).
struct ShownPuzzle {
    int size = 0;
    puzzle::Grid<int32_t> numbers{};
    puzzle::LineValues sums{};
};
ShownPuzzle ReadShownPuzzle(const TfTG& window);

// Whether `marks` solve the puzzle as shown on screen.
bool SolvedBy(const ShownPuzzle& shown, const puzzle::Grid<puzzle::FieldColour>& marks,
              bool excluded);

// The colour a square should be filled with for a mark.
QColor MarkFill(puzzle::FieldColour colour);

// A game text as the player should see it: CR LF pairs as single line breaks.
QString LfText(std::string_view text);

// The client area as painted, and its pixels addressed in client coordinates whatever the image's
// device pixel ratio.
QImage GrabClient(const TfTG& window);
QColor PixelAt(const QImage& image, QPoint clientPoint);
bool AnyPixel(const QImage& image, QRect clientRect, const std::function<bool(QColor)>& test);
bool AllPixels(const QImage& image, QRect clientRect, const std::function<bool(QColor)>& test);

// Colour classes for anti-aliased text.
bool IsDark(QColor colour);
bool IsSumBlue(QColor colour);

}  // namespace uitest
