// Thousands of seeded puzzles of every size and mode, each held to the generator's guarantees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "puzzle/generator.h"
#include "puzzle/marks.h"

namespace puzzle {
namespace {

constexpr uint32_t kSeeds = 4000;

// Field i of row k (line kRowLines) or of column k (kColumnLines).
int32_t InLine(const PuzzleState& state, int line, int k, int i) {
    return line == kRowLines ? state.Numbers[k][i] : state.Numbers[i][k];
}

// Positives among the first `length` fields of a line.
int32_t PositivesInLine(const PuzzleState& state, int line, int k, int32_t length) {
    int32_t count = 0;
    for (int i = 0; i < length; ++i) {
        count += InLine(state, line, k, i) > 0 ? 1 : 0;
    }
    return count;
}

int32_t SumOfPositivesInLine(const PuzzleState& state, int line, int k) {
    int32_t sum = 0;
    for (int i = 0; i < state.PuzzleSize; ++i) {
        sum += std::max(InLine(state, line, k, i), 0);
    }
    return sum;
}

void ExpectFieldsDealt(const PuzzleState& state) {
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            const int32_t shown = std::abs(state.Numbers[r][c]);
            EXPECT_TRUE(shown >= 1 && shown <= 9)
                << "field " << r << "," << c << " shows " << shown;
            EXPECT_EQ(state.FieldColours[r][c], FieldColour::White) << "field " << r << "," << c;
        }
    }
}

void ExpectSumsMatchPositives(const PuzzleState& state) {
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            const int32_t expected =
                k < state.PuzzleSize ? SumOfPositivesInLine(state, line, k) : 0;
            EXPECT_EQ(state.Sums[line][k], expected) << "line " << line << ", index " << k;
        }
    }
}

// Every row and column before the last has something to keep and something to strike out; a
// line that had at most one positive among its first n-1 gained exactly one more at its end.
void ExpectInnerLinesPlayable(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < n - 1; ++k) {
            SCOPED_TRACE((line == kRowLines ? "row " : "column ") + std::to_string(k));
            const int32_t before = PositivesInLine(state, line, k, n - 1);
            const int32_t positives = PositivesInLine(state, line, k, n);
            EXPECT_EQ(state.Counts[line][k], before);
            EXPECT_GE(positives, 1);
            EXPECT_LE(positives, n - 1);
            if (before <= 1) {
                EXPECT_EQ(positives, before + 1);
            }
        }
    }
}

// The corner settles the last row and column together. A last line left without a positive
// lost its corner to the other line being full; a last line kept whole got its corner because
// the other line had no other positive.
void ExpectLastLinesSettled(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    const int last = n - 1;
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        const int other = 1 - line;
        SCOPED_TRACE(line == kRowLines ? "last row" : "last column");
        const int32_t positives = PositivesInLine(state, line, last, n);
        const int32_t otherBeforeCorner = PositivesInLine(state, other, last, n - 1);
        if (positives == 0) {
            EXPECT_EQ(otherBeforeCorner, n - 1);
        }
        if (positives == n) {
            EXPECT_EQ(otherBeforeCorner, 0);
        }
    }
}

void ExpectRevealSolves(PuzzleState state) {
    RevealSolution(state);
    const bool excluded = state.PuzzleSelection == kExcluded;
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            const bool kept = state.Numbers[r][c] > 0;
            const FieldColour expected = excluded ? (kept ? FieldColour::White : FieldColour::Red)
                                                  : (kept ? FieldColour::Lime : FieldColour::White);
            EXPECT_EQ(state.FieldColours[r][c], expected) << "field " << r << "," << c;
        }
    }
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
        ExpectFieldsDealt(state);
        ExpectSumsMatchPositives(state);
        ExpectInnerLinesPlayable(state);
        ExpectLastLinesSettled(state);
        ExpectRevealSolves(state);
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
