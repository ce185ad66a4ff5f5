// The commands of one game and the round they move through.
#include "puzzle/game.h"

#include "puzzle/generator.h"
#include "puzzle/marks.h"

namespace puzzle {

void New(Game& game, RandomSource& random) {
    NewPuzzle(game.state, random);
    game.round = Round::Open;
}

bool Toggle(Game& game, int r, int c) {
    // ToggleField leaves an inactive field alone without reporting it, so this test is what yields
    // the false. Before the first New, PuzzleSize is 0 and every field is refused.
    if (!IsActive(game.state, r, c)) {
        return false;
    }
    ToggleField(game.state, r, c);
    return true;
}

std::optional<bool> Done(Game& game) {
    if (game.round != Round::Open) {
        return std::nullopt;
    }
    const bool solved = CheckSolution(game.state);
    // Storing the verdict closes the round, so a second call stops at the test above and returns
    // nullopt.
    game.round = solved ? Round::Solved : Round::Failed;
    return solved;
}

bool Show(Game& game) {
    if (game.round != Round::Failed) {
        return false;
    }
    RevealSolution(game.state);
    return true;
}

bool ChooseSize(Game& game, int32_t size) {
    return SetSizeOption(game.state, size);
}

bool ChooseMode(Game& game, std::string_view mode) {
    return SetSelectionOption(game.state, mode);
}

}  // namespace puzzle
