// Every one of the 2^16 mark sets on a few 4 x 4 puzzles, checked against sums counted here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "puzzle/generator.h"
#include "puzzle/marks.h"
#include "tests/puzzle/test_support.h"

namespace puzzle {
namespace {

constexpr int kSize = 4;
constexpr uint32_t kMarkSets = 1U << (kSize * kSize);

// A puzzle to try every mark set on: dealt from a seed, or given as a fixture when it is empty.
// A fixture also says how many mark sets solve it.
struct PuzzleSource {
    std::string name;
    uint32_t seed;
    std::string fixture;
    uint32_t solutions;
};

std::ostream& operator<<(std::ostream& out, const PuzzleSource& source) {
    return out << source.name;
}

PuzzleState Build(const PuzzleSource& source, const std::string& mode) {
    if (!source.fixture.empty()) {
        return testing::MakePuzzle(source.fixture, mode);
    }
    PuzzleState state;
    ClockRandom random(source.seed);
    // A larger puzzle first leaves stale numbers and line values around the 4 x 4 one.
    EXPECT_TRUE(SetSizeOption(state, kMaxSize));
    NewPuzzle(state, random);
    EXPECT_TRUE(SetSizeOption(state, kSize));
    EXPECT_TRUE(SetSelectionOption(state, mode));
    NewPuzzle(state, random);
    return state;
}

// Field i of the puzzle, row-major, is marked when bit i of the set is on.
bool Marked(uint32_t marks, int r, int c) {
    return (marks >> (r * kSize + c) & 1U) != 0;
}

// Whether the numbers the marks keep add up to every target, counted without the library.
bool SolvesByCount(const PuzzleState& state, uint32_t marks, bool excluded) {
    LineValues kept{};
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (Marked(marks, r, c) != excluded) {
                kept[kRowLines][r] += std::abs(state.Numbers[r][c]);
                kept[kColumnLines][c] += std::abs(state.Numbers[r][c]);
            }
        }
    }
    for (int k = 0; k < kSize; ++k) {
        if (kept[kRowLines][k] != state.Sums[kRowLines][k] ||
            kept[kColumnLines][k] != state.Sums[kColumnLines][k]) {
            return false;
        }
    }
    return true;
}

class CheckAllMarks : public ::testing::TestWithParam<std::tuple<PuzzleSource, std::string>> {};

TEST_P(CheckAllMarks, AgreesWithCountedSums) {
    const auto& [source, mode] = GetParam();
    PuzzleState state = Build(source, mode);
    ASSERT_EQ(state.PuzzleSize, kSize);
    const bool excluded = mode == kExcluded;
    const FieldColour mark = excluded ? FieldColour::Red : FieldColour::Lime;
    // Marks on the stale fields around the puzzle must not count.
    for (int k = 0; k < kMaxSize; ++k) {
        state.FieldColours[k][4] = FieldColour::Red;
        state.FieldColours[5][k] = FieldColour::Lime;
    }

    uint32_t hidden = 0;
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if ((state.Numbers[r][c] > 0) != excluded) {
                hidden |= 1U << (r * kSize + c);
            }
        }
    }

    uint32_t solving = 0;
    for (uint32_t marks = 0; marks < kMarkSets; ++marks) {
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                state.FieldColours[r][c] = Marked(marks, r, c) ? mark : FieldColour::White;
            }
        }
        const bool expected = SolvesByCount(state, marks, excluded);
        ASSERT_EQ(CheckSolution(state), expected) << "mark set 0x" << std::hex << marks;
        solving += expected ? 1 : 0;
        if (marks == hidden) {
            EXPECT_TRUE(expected) << "the hidden choice does not solve its own puzzle";
        }
    }
    if (source.fixture.empty()) {
        EXPECT_GE(solving, 1U);
    } else {
        EXPECT_EQ(solving, source.solutions);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, CheckAllMarks,
    ::testing::Combine(
        ::testing::Values(PuzzleSource{"Seed1", 1, "", 0}, PuzzleSource{"Seed20", 20, "", 0},
                          PuzzleSource{"Seed333", 333, "", 0},
                          // Keeping any two ones per row and column solves it: 90 ways.
                          PuzzleSource{"Chequered", 0,
                                       "+1 -1 +1 -1 / -1 +1 -1 +1 / +1 -1 +1 -1 / -1 +1 -1 +1",
                                       90}),
        ::testing::Values(std::string(kExcluded), std::string(kIncluded))),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param); });

}  // namespace
}  // namespace puzzle
