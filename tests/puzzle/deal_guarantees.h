// What every freshly dealt puzzle guarantees, and what marks mean, as one statement shared by the
// rules, fuzz and window tests.
#pragma once

#include <string>

#include "puzzle/game.h"
#include "puzzle/puzzle_state.h"

namespace puzzletest {

// Holds the puzzle on screen to what a deal promises, right after the deal: before the player
// marks anything and before the options change again. Returns an empty string when every
// guarantee holds, else a short description of the first one broken.
std::string DealViolation(const puzzle::PuzzleState& state);

// The draws a deal was made from: every field's magnitude, 1..9, and whether its sign was drawn
// kept (positive).
struct DealDraws {
    puzzle::Grid<int32_t> magnitudes{};
    puzzle::Grid<bool> kept{};
};

// Holds a fresh deal to its draws as well: every magnitude as drawn, every sign the guarantees
// leave free as drawn, and the corner's drawn sign in the last lines' counters. Returns an empty
// string when it keeps to them, else the first field that does not.
std::string DrawsViolation(const puzzle::PuzzleState& state, const DealDraws& draws);

// What the player's marks mean, read from the game's mode table and worked out without the rules
// library.

// The colour a mode marks with: Red where the marks strike numbers out ("excluded"), Lime where
// they pick the numbers to keep ("included").
puzzle::FieldColour MarkOf(bool excluded);

// Whether a field of this colour is kept: "excluded" keeps every field but the Red ones,
// "included" every field but the White ones.
bool Kept(puzzle::FieldColour colour, bool excluded);

// Whether the marks solve an n x n puzzle: the magnitudes of the kept numbers add up to every
// row's and every column's target.
bool SolvedBy(const puzzle::Grid<int32_t>& numbers, const puzzle::LineValues& sums, int n,
              const puzzle::Grid<puzzle::FieldColour>& marks, bool excluded);

// The marks that show the puzzle's hidden solution in its own mode: exactly the positive numbers
// kept. Fields outside the puzzle are White.
puzzle::Grid<puzzle::FieldColour> SolutionMarks(const puzzle::PuzzleState& state);

// A round's name, for failure messages.
const char* RoundName(puzzle::Round round);

}  // namespace puzzletest
