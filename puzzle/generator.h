// Builds a fresh puzzle from the current options.
#pragma once

#include "puzzle/puzzle_state.h"
#include "puzzle/random_source.h"

namespace puzzle {

// Replaces the puzzle on screen: copies the options, draws n x n numbers 1..9 and their hidden
// signs, applies the row, column and corner rules and takes the target sums from the final
// signs, so the hidden choice always solves the puzzle. Every active field turns White; fields
// outside the new size keep their old numbers and colours.
void NewPuzzle(PuzzleState& state, RandomSource& random);

}  // namespace puzzle
