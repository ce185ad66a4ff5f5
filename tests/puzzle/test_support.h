// Helpers shared by the puzzle tests: ASCII grid fixtures and a scripted random source.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/puzzle_state.h"
#include "puzzle/random_source.h"

namespace puzzle::testing {

// A square grid of signed numbers read from text such as "+3 -5 +2 / -1 +4 -9 / ...": rows
// are split by '/', entries by spaces. A bad fixture fails the test that parses it.
std::vector<std::vector<int32_t>> ParseSigned(std::string_view text);

// A square grid of marks read from text such as ". R . / L . . / ...": '.' is White, 'R' Red,
// 'L' Lime.
std::vector<std::vector<FieldColour>> ParseMarks(std::string_view text);

// A puzzle on screen built straight from a signed fixture, in the given mode: every field White
// and the target sums worked out from the positive entries.
PuzzleState MakePuzzle(std::string_view numbers, std::string_view mode);

// Paints a mark fixture over the active block of the puzzle.
void PaintMarks(PuzzleState& state, std::string_view marks);

// The target sums a grid of signed numbers calls for, worked out without the library.
LineValues SumsOfPositives(const std::vector<std::vector<int32_t>>& grid);

// The active block of the puzzle as a grid, for comparing with a fixture.
std::vector<std::vector<int32_t>> ActiveNumbers(const PuzzleState& state);

// Readable form of a grid for failure messages, in the fixtures' own notation.
std::string FormatSigned(const std::vector<std::vector<int32_t>>& grid);

// A random source that hands out a queued list of draws. Each draw names the k it expects, so a
// generator that draws in another order, or more or fewer times, fails the test.
class ScriptedRandom final : public RandomSource {
  public:
    struct Draw {
        int32_t k;
        int32_t value;
    };

    explicit ScriptedRandom(std::vector<Draw> draws);

    // The draws that deal the given grid: first every magnitude with Random(9), row-major, then
    // every sign with Random(2), row-major, where 1 makes the number negative.
    static ScriptedRandom Dealing(const std::vector<std::vector<int32_t>>& grid);

    int32_t Random(int32_t k) override;

    size_t Remaining() const { return draws_.size(); }

  private:
    std::deque<Draw> draws_;
    size_t used_ = 0;
};

}  // namespace puzzle::testing
