// The messages a screen reader hears after a check, a reveal and a new deal.
#pragma once

#include <QString>

#include "puzzle/puzzle_state.h"

namespace ui {

// After a wrong check: the solution is on offer.
QString ShowOfferedMessage();
// After Show: the solution is on screen, with how many fields it marks.
QString RevealMessage(const puzzle::PuzzleState& state);
// After New: the size and the mode of the puzzle dealt.
QString NewPuzzleMessage(const puzzle::PuzzleState& state);

}  // namespace ui
