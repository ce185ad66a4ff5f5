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

#include "puzzle/puzzle_state.h"
#include "ui/components.h"
#include "ui/layout.h"
#include "ui/tg.h"

class QAction;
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

// A clock for the window's repeat filter on which every click comes a second after the last, so
// that no click a test sends counts as a screen reader's repeat.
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

// The marks that show the puzzle's hidden solution, worked out from the numbers' signs.
puzzle::Grid<puzzle::FieldColour> SolutionMarks(const puzzle::PuzzleState& state);

// The puzzle as the player reads it off the screen: its size (how many row sums are visible),
// and the captions of its numbers and sums as numbers (-1 for a caption that is none).
struct ShownPuzzle {
    int size = 0;
    puzzle::Grid<int32_t> numbers{};
    puzzle::LineValues sums{};
};
ShownPuzzle ReadShownPuzzle(const TfTG& window);

// Whether `marks` solve the shown puzzle: the numbers kept (unmarked in excluded mode, marked in
// included mode) add up to every row's and every column's sum.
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
