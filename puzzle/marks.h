// The player's marks on the puzzle on screen: toggling a field, checking by sums, revealing.
#pragma once

#include "puzzle/puzzle_state.h"

namespace puzzle {

// Marks a White field (Red in "excluded" mode, Lime in "included") or clears a marked one.
// A field outside the puzzle on screen is left alone.
void ToggleField(PuzzleState& state, int r, int c);

// Whether an active field's number counts towards the sums under the puzzle's own mode.
bool IsSelected(const PuzzleState& state, int r, int c);

// True when the selected numbers of every row and column add up to its target sum. Any marks
// with matching sums solve the puzzle, not only the hidden choice.
bool CheckSolution(const PuzzleState& state);

// Paints the hidden solution over the player's marks.
void RevealSolution(PuzzleState& state);

}  // namespace puzzle
