// The round as the tests state its rules, apart from the rules library: the options, the puzzle
// on screen, the player's marks and where the round stands, and what each command does to them.
// The fuzz target and the window's monkey both hold the game to this one model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/game.h"
#include "puzzle/puzzle_state.h"

namespace puzzletest {

class RoundModel {
  public:
    // Before the first deal: no puzzle, options 5 x 5 and "excluded", the round Open.
    RoundModel();
    // A round under way: a puzzle already dealt and marked, in the given round.
    RoundModel(const puzzle::PuzzleState& state, puzzle::Round round)
        : state_(state), round_(round) {}

    // The options take 4, 5 and 6, and "excluded" and "included", in any round; the puzzle on
    // screen and the round stay. Returns whether the value was taken.
    bool ChooseSize(int32_t size);
    bool ChooseMode(std::string_view mode);

    // New, in any round: a deal is random, so the model takes the dealt puzzle in, once it has
    // held it to what a deal guarantees (DealViolation), to the options in force, and to not
    // being solved already. The round is Open, every field White. Returns the first promise the
    // deal broke, or an empty string.
    std::string New(const puzzle::PuzzleState& dealt);

    // Marks a field of the puzzle with the mode's colour, or clears it, in any round; a place
    // outside the puzzle changes nothing.
    bool Toggle(int r, int c);

    // An Open round is judged by its sums, once: Solved or Failed, and the verdict. Any other
    // round gives no verdict and stays.
    std::optional<bool> Done();

    // In a Failed round only, the hidden solution's marks replace the player's; the round stays
    // Failed. Returns whether it ran.
    bool Show();

    bool Active(int r, int c) const;
    bool Excluded() const;
    // The colour a toggle marks with in the puzzle's mode.
    puzzle::FieldColour MarkColour() const;
    // Whether the marks solve the puzzle: the kept numbers add up to every line's sum.
    bool Solved() const;
    // The marks that show the hidden solution.
    puzzle::Grid<puzzle::FieldColour> Solution() const;

    const puzzle::PuzzleState& state() const { return state_; }
    puzzle::Round round() const { return round_; }

    // The first way in which `game` differs from the model, or an empty string: the options, the
    // puzzle's size and mode, its numbers and marks, the sums and counters, and the round.
    std::string Difference(const puzzle::Game& game) const;

  private:
    // Only the parts the model states are read: the options, the puzzle's size and mode, and its
    // n x n block of numbers and marks, with the sums and counters the deal came with.
    puzzle::PuzzleState state_;
    puzzle::Round round_ = puzzle::Round::Open;
};

}  // namespace puzzletest
