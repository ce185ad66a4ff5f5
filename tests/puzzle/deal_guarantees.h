// What every freshly dealt puzzle guarantees, as one check shared by the rules, fuzz and window
// tests.
#pragma once

#include <string>

#include "puzzle/puzzle_state.h"

namespace puzzletest {

// Holds the puzzle on screen to what a deal promises, right after the deal: before the player
// marks anything and before the options change again. Returns an empty string when every
// guarantee holds, else a short description of the first one broken.
std::string DealViolation(const puzzle::PuzzleState& state);

}  // namespace puzzletest
