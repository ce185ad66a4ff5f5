// Thousands of seeded puzzles of every size and mode, each held to the generator's guarantees.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "puzzle/generator.h"
#include "puzzle/marks.h"
#include "tests/puzzle/deal_guarantees.h"

namespace puzzle {
namespace {

constexpr uint32_t kSeeds = 4000;

// Revealing shows the hidden solution as marks of the puzzle's own mode, whatever the player had
// marked, and those marks solve the puzzle. The marks stay for the next deal to clear.
void ExpectRevealShowsHiddenChoice(PuzzleState& state) {
    const bool excluded = state.PuzzleSelection == kExcluded;
    const FieldColour mark = puzzletest::MarkOf(excluded);
    const FieldColour other = excluded ? FieldColour::Lime : FieldColour::Red;
    // Scribble over the board first: a checkerboard of marks and of the other mode's colour.
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            state.FieldColours[r][c] = (r + c) % 2 != 0 ? mark : other;
        }
    }
    RevealSolution(state);
    EXPECT_EQ(state.FieldColours, puzzletest::SolutionMarks(state))
        << "the revealed marks are not the hidden solution's";
    EXPECT_TRUE(puzzletest::SolvedBy(state.Numbers, state.Sums, state.PuzzleSize,
                                     state.FieldColours, excluded))
        << "the revealed marks do not add up to the targets";
    EXPECT_TRUE(CheckSolution(state)) << "the revealed solution does not check";
}

class GeneratorSeeds : public ::testing::TestWithParam<std::tuple<int32_t, std::string>> {};

TEST_P(GeneratorSeeds, EveryPuzzleKeepsTheGuarantees) {
    const auto& [size, mode] = GetParam();
    PuzzleState state;
    ASSERT_TRUE(SetSizeOption(state, size));
    ASSERT_TRUE(SetSelectionOption(state, mode));
    for (uint32_t seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ClockRandom random(seed);
        NewPuzzle(state, random);
        ASSERT_EQ(state.PuzzleSize, size);
        ASSERT_EQ(state.PuzzleSelection, mode);
        EXPECT_EQ(puzzletest::DealViolation(state), "");
        ExpectRevealShowsHiddenChoice(state);
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndModes, GeneratorSeeds,
                         ::testing::Combine(::testing::Values(4, 5, 6),
                                            ::testing::Values(std::string(kExcluded),
                                                              std::string(kIncluded))),
                         [](const auto& info) {
                             return "Size" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace puzzle
