// One game as the window plays it: the puzzle state and where its round stands, with the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "puzzle/puzzle_state.h"
#include "puzzle/random_source.h"

namespace puzzle {

// A puzzle is checked once: its round is Open until Done judges it, Solved or Failed after.
enum class Round { Open, Solved, Failed };

struct Game {
    PuzzleState state;
    Round round = Round::Open;
};

// The commands. A command the round does not allow is refused and leaves the game as it was;
// the window greys the buttons of the refused ones, and one that still comes, such as a second
// Done that waited its turn behind the first, is refused here.

// Deals a fresh puzzle from the options, its fields all White; from any round the new one is
// Open.
void New(Game& game, RandomSource& random);

// Marks or clears a field of the puzzle on screen, in any round; the round stays. A field the
// puzzle does not show is refused, and false returned.
bool Toggle(Game& game, int r, int c);

// Checks the marks by their sums. An Open round becomes Solved or Failed and the verdict is
// returned (true: solved). A round already judged is not judged again: no verdict, no change.
std::optional<bool> Done(Game& game);

// Paints the hidden solution over the marks; allowed only in a Failed round, which stays Failed.
// Returns whether it ran.
bool Show(Game& game);

// Choose the options the next New takes, in any round; the puzzle on screen and its round stay.
// A value that is no option is refused, and false returned.
bool ChooseSize(Game& game, int32_t size);
bool ChooseMode(Game& game, std::string_view mode);

}  // namespace puzzle
