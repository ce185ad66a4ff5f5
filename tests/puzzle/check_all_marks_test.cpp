// Every one of the 2^16 mark sets on a few 4 x 4 puzzles, checked against each line's own subsets.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <cstdlib>
#include <string>
#include <tuple>

#include "puzzle/generator.h"
#include "puzzle/marks.h"
#include "tests/puzzle/deal_guarantees.h"
#include "tests/puzzle/test_support.h"

namespace puzzle {
namespace {

constexpr int kSize = 4;
constexpr uint32_t kMarkSets = 1U << (kSize * kSize);
constexpr uint32_t kLineSubsets = 1U << kSize;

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
    EXPECT_EQ(puzzletest::DealViolation(state), "") << "seed " << source.seed;
    return state;
}

// Field i of the puzzle, row-major, is bit i of a 16-bit set. A line's own view of a set is a
// 4-bit subset: bit i stands for the line's i-th field.
uint32_t RowSubset(uint32_t fields, int r) {
    return fields >> (r * kSize) & (kLineSubsets - 1);
}
uint32_t ColumnSubset(uint32_t fields, int c) {
    uint32_t subset = 0;
    for (int i = 0; i < kSize; ++i) {
        subset |= (fields >> (i * kSize + c) & 1U) << i;
    }
    return subset;
}

// For each line, which of its 16 subsets of kept fields add up to its target sum: a line holds
// four numbers, so it is cheap to try them all once and look the answer up afterwards.
using Fits = std::array<std::array<std::bitset<kLineSubsets>, kSize>, 2>;

Fits SubsetsHittingTheirSums(const PuzzleState& state) {
    Fits fits;
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < kSize; ++k) {
            for (uint32_t subset = 0; subset < kLineSubsets; ++subset) {
                int32_t sum = 0;
                for (int i = 0; i < kSize; ++i) {
                    const int32_t entry =
                        line == kRowLines ? state.Numbers[k][i] : state.Numbers[i][k];
                    sum += (subset >> i & 1U) != 0 ? std::abs(entry) : 0;
                }
                fits[line][k][subset] = sum == state.Sums[line][k];
            }
        }
    }
    return fits;
}

// A set of kept fields solves the puzzle when every row's and every column's share of it is one
// of that line's fitting subsets.
bool EveryLineFits(const Fits& fits, uint32_t kept) {
    for (int k = 0; k < kSize; ++k) {
        if (!fits[kRowLines][k][RowSubset(kept, k)] ||
            !fits[kColumnLines][k][ColumnSubset(kept, k)]) {
            return false;
        }
    }
    return true;
}

class CheckAllMarks : public ::testing::TestWithParam<std::tuple<PuzzleSource, std::string>> {};

TEST_P(CheckAllMarks, AgreesWithEveryLinesSubsets) {
    const auto& [source, mode] = GetParam();
    PuzzleState state = Build(source, mode);
    ASSERT_EQ(state.PuzzleSize, kSize);
    const bool excluded = mode == kExcluded;
    const FieldColour mark = excluded ? FieldColour::Red : FieldColour::Lime;
    const Fits fits = SubsetsHittingTheirSums(state);
    // Marks on the stale fields around the puzzle must not count.
    for (int k = 0; k < kMaxSize; ++k) {
        state.FieldColours[k][4] = FieldColour::Red;
        state.FieldColours[5][k] = FieldColour::Lime;
    }

    uint32_t solving = 0;
    for (uint32_t marks = 0; marks < kMarkSets; ++marks) {
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                const bool marked = (marks >> (r * kSize + c) & 1U) != 0;
                state.FieldColours[r][c] = marked ? mark : FieldColour::White;
            }
        }
        // "excluded" keeps the fields left unmarked, "included" the marked ones.
        const uint32_t kept = excluded ? ~marks & (kMarkSets - 1) : marks;
        const bool expected = EveryLineFits(fits, kept);
        ASSERT_EQ(CheckSolution(state), expected) << "mark set 0x" << std::hex << marks;
        solving += expected ? 1 : 0;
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
