// Thousands of seeded puzzles of every size and mode, each held to the generator's guarantees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "puzzle/generator.h"
#include "puzzle/marks.h"
#include "tests/puzzle/deal_guarantees.h"

namespace puzzle {
namespace {

constexpr uint32_t kSeeds = 4000;

// Whether the player keeps a field, read from its colour as the game's mode table has it:
// "excluded" keeps all but the struck-out Red fields, "included" only the marked ones.
bool KeptByColour(const PuzzleState& state, int r, int c) {
    const FieldColour colour = state.FieldColours[r][c];
    return state.PuzzleSelection == kExcluded ? colour != FieldColour::Red
                                              : colour != FieldColour::White;
}

// Revealing shows the hidden solution as marks of the puzzle's own mode: whatever the player had
// marked, the fields those marks keep are exactly the positive numbers, and what they keep adds
// up to every target. The marks stay for the next deal to clear.
void ExpectRevealShowsHiddenChoice(PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    const FieldColour mark =
        state.PuzzleSelection == kExcluded ? FieldColour::Red : FieldColour::Lime;
    // Scribble over the board first: a checkerboard of marks and of the other mode's colour.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const bool odd = (r + c) % 2 != 0;
            state.FieldColours[r][c] =
                odd ? mark : (mark == FieldColour::Red ? FieldColour::Lime : FieldColour::Red);
        }
    }
    RevealSolution(state);
    LineValues kept{};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const FieldColour colour = state.FieldColours[r][c];
            EXPECT_TRUE(colour == FieldColour::White || colour == mark)
                << "field " << r << "," << c << " shows a colour the mode never marks with";
            EXPECT_EQ(KeptByColour(state, r, c), state.Numbers[r][c] > 0)
                << "field " << r << "," << c;
            if (KeptByColour(state, r, c)) {
                kept[kRowLines][r] += std::abs(state.Numbers[r][c]);
                kept[kColumnLines][c] += std::abs(state.Numbers[r][c]);
            }
        }
    }
    EXPECT_EQ(kept, state.Sums) << "the revealed marks do not add up to the targets";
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
