// Scripted deals that drive every branch of the generator's row, column and corner rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/generator.h"
#include "tests/puzzle/deal_guarantees.h"
#include "tests/puzzle/test_support.h"

namespace puzzle {
namespace {

using testing::ActiveNumbers;
using testing::FormatSigned;
using testing::ParseSigned;
using testing::ScriptedRandom;

// One deal: the grid as drawn (magnitudes and signs), the grid after the rules, and the
// generator's counters. rowCounts[r] for r < n-1 counts the positives among a row's first n-1
// numbers, which picks the row rule; rowCounts[n-1] counts the last column's positives before the
// corner rule. columnCounts mirrors this, with the last row in its final slot.
struct DealCase {
    std::string name;
    std::string drawn;
    std::string dealt;
    std::vector<int32_t> rowCounts;
    std::vector<int32_t> columnCounts;
};

std::ostream& operator<<(std::ostream& out, const DealCase& deal) {
    return out << deal.name;
}

class GeneratorRules : public ::testing::TestWithParam<DealCase> {};

TEST_P(GeneratorRules, DealsTheExpectedGrid) {
    const DealCase& deal = GetParam();
    const auto drawn = ParseSigned(deal.drawn);
    const auto dealt = ParseSigned(deal.dealt);
    const int32_t n = static_cast<int32_t>(drawn.size());

    PuzzleState state;
    ASSERT_TRUE(SetSizeOption(state, n));
    ScriptedRandom random = ScriptedRandom::Dealing(drawn);
    NewPuzzle(state, random);

    EXPECT_EQ(random.Remaining(), 0U) << "the generator left scripted draws unused";
    ASSERT_EQ(state.PuzzleSize, n);
    EXPECT_EQ(ActiveNumbers(state), dealt)
        << "drawn:" << FormatSigned(drawn) << "\nexpected:" << FormatSigned(dealt)
        << "\nactual:" << FormatSigned(ActiveNumbers(state));
    EXPECT_EQ(puzzletest::DealViolation(state), "");
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(state.Counts[kRowLines][k], deal.rowCounts[k]) << "row counter " << k;
        EXPECT_EQ(state.Counts[kColumnLines][k], deal.columnCounts[k]) << "column counter " << k;
    }
}

// In the fixtures, a row's last number and the last row's numbers are where the rules act; the
// comments say what each line's count makes of them.
INSTANTIATE_TEST_SUITE_P(
    Deals, GeneratorRules,
    ::testing::Values(
        // Rows: 0 and 1 turn a drawn minus to plus, 3 turns a plus to minus. Columns 1 and 2 have
        // one positive each, so the last row turns plus there; column 0 keeps its minus.
        DealCase{"Size4RowsNoneOneAll",
                 "-3 -1 -4 -1 / +5 -9 -2 -6 / +5 +3 +5 +8 / -9 -7 -9 +3",
                 "-3 -1 -4 +1 / +5 -9 -2 +6 / +5 +3 +5 -8 / -9 +7 +9 +3",
                 {0, 1, 3, 3},
                 {2, 1, 1, 3}},
        // Rows 0 and 1 are in between and keep a drawn minus and a drawn plus. Columns: 3 turns
        // plus to minus, 0 turns minus to plus, 2 keeps its minus. Corner keeps its minus.
        DealCase{"Size4ColumnsAllNoneBetween",
                 "+2 -7 +1 -8 / +2 -8 +1 +8 / +2 -8 -4 -5 / +9 -4 -5 -9",
                 "+2 -7 +1 -8 / +2 -8 +1 +8 / +2 -8 -4 +5 / -9 +4 -5 -9",
                 {2, 2, 1, 2},
                 {3, 0, 2, 1}},
        // The last column ends up all negative, so the corner turns plus.
        DealCase{"Size4EmptyLastColumnTakesCorner",
                 "+6 +1 +8 +7 / +4 +2 -3 -1 / -6 +9 +5 -4 / +3 +7 -2 -5",
                 "+6 +1 +8 -7 / +4 +2 -3 -1 / -6 +9 +5 -4 / +3 -7 -2 +5",
                 {3, 2, 2, 0},
                 {2, 3, 2, 1}},
        // The last row ends up all negative, so the corner turns plus.
        DealCase{"Size4EmptyLastRowTakesCorner",
                 "+1 +2 -3 +4 / +5 +6 +7 +8 / +9 -1 +2 -3 / +4 -5 -6 -7",
                 "+1 +2 -3 +4 / +5 +6 +7 -8 / +9 -1 +2 -3 / -4 -5 -6 +7",
                 {2, 3, 2, 1},
                 {3, 2, 2, 0}},
        // The last column is all positive, so the corner is dropped, and it was the last row's
        // only positive: the last row's sum is 0.
        DealCase{"Size4FullLastColumnEmptiesLastRow",
                 "+3 +4 -5 +6 / +7 -8 +9 +1 / -2 +3 +4 +5 / -6 -7 -8 +9",
                 "+3 +4 -5 +6 / +7 -8 +9 +1 / -2 +3 +4 +5 / -6 -7 -8 -9",
                 {2, 2, 2, 4},
                 {2, 2, 2, 1}},
        // Rows with 0, 1, 2 and 4 positives; column 3 has one, so the last row turns plus there.
        DealCase{"Size5RowsNoneOneBetweenAll",
                 "-1 -2 -3 -4 -5 / -6 +7 -8 -9 -1 / +2 -3 +4 -5 -6 / +7 +8 +9 +1 +2 / "
                 "+3 -4 +5 -6 +7",
                 "-1 -2 -3 -4 +5 / -6 +7 -8 -9 +1 / +2 -3 +4 -5 -6 / +7 +8 +9 +1 -2 / "
                 "+3 -4 +5 +6 +7",
                 {0, 1, 2, 4, 3},
                 {2, 2, 2, 1, 4}},
        // Columns with 0, 1, 3 and 4 positives; rows 0 and 1 are in between and keep a plus.
        DealCase{"Size5ColumnsNoneOneBetweenAll",
                 "-9 +8 +7 +6 +5 / -4 -3 +2 +1 +9 / -8 -7 +6 +5 -4 / -3 -2 -1 +9 -8 / "
                 "-7 -6 -5 +4 -3",
                 "-9 +8 +7 +6 +5 / -4 -3 +2 +1 +9 / -8 -7 +6 +5 -4 / -3 -2 -1 +9 +8 / "
                 "+7 +6 -5 -4 -3",
                 {3, 2, 2, 1, 3},
                 {0, 1, 3, 4, 2}},
        // One positive per row and column fills both last lines, so the corner is dropped.
        DealCase{"Size5BothLastLinesFullDropCorner",
                 "+1 -2 -3 -4 -5 / -2 +3 -4 -5 -6 / -3 -4 +5 -6 -7 / -4 -5 -6 +7 -8 / "
                 "-5 -6 -7 -8 +9",
                 "+1 -2 -3 -4 +5 / -2 +3 -4 -5 +6 / -3 -4 +5 -6 +7 / -4 -5 -6 +7 +8 / "
                 "+5 +6 +7 +8 -9",
                 {1, 1, 1, 1, 5},
                 {1, 1, 1, 1, 5}},
        // The last row keeps four drawn minuses, so the corner turns plus.
        DealCase{"Size5EmptyLastRowTakesCorner",
                 "+2 +4 +6 +8 +1 / +3 +5 -7 -9 -2 / -4 -6 +8 +1 +3 / -5 -7 -9 -2 -4 / "
                 "-6 -8 -1 -3 -5",
                 "+2 +4 +6 +8 -1 / +3 +5 -7 -9 -2 / -4 -6 +8 +1 +3 / -5 -7 -9 -2 +4 / "
                 "-6 -8 -1 -3 +5",
                 {4, 2, 2, 0, 2},
                 {2, 2, 2, 2, 0}},
        // Rows with 0, 1 (drawn plus stays), 2, 3 and 5 positives.
        DealCase{"Size6RowsNoneOneBetweenAll",
                 "-1 -1 -2 -3 -5 -8 / -1 -3 +2 -1 -7 +4 / +9 -6 -2 +5 -3 +3 / "
                 "-5 +8 -9 +7 +9 -3 / +2 +3 +8 +4 +6 +2 / -6 +4 -3 +3 -8 -3",
                 "-1 -1 -2 -3 -5 +8 / -1 -3 +2 -1 -7 +4 / +9 -6 -2 +5 -3 +3 / "
                 "-5 +8 -9 +7 +9 -3 / +2 +3 +8 +4 +6 -2 / -6 +4 -3 +3 -8 -3",
                 {0, 1, 2, 3, 5, 3},
                 {2, 2, 2, 3, 2, 2}},
        // Columns with 0, 1 (drawn plus stays), 4 and 5 positives.
        DealCase{"Size6ColumnsNoneOneBetweenAll",
                 "-7 +1 +8 +2 +8 -1 / -8 -2 +8 +4 +5 +9 / -4 -5 +2 +3 +6 -6 / "
                 "-2 -8 +4 +5 +7 +1 / -3 -5 -2 +6 -6 -2 / -9 +1 -7 +3 +5 +4",
                 "-7 +1 +8 +2 +8 -1 / -8 -2 +8 +4 +5 +9 / -4 -5 +2 +3 +6 -6 / "
                 "-2 -8 +4 +5 +7 +1 / -3 -5 -2 +6 -6 +2 / +9 +1 -7 -3 +5 +4",
                 {4, 3, 3, 3, 1, 4},
                 {0, 1, 4, 5, 4, 4}},
        // The last row is all positive, so the corner is dropped, and it was the last column's
        // only positive: the last column's sum is 0.
        DealCase{"Size6FullLastRowEmptiesLastColumn",
                 "+8 +6 -4 -2 -9 -7 / -5 +3 +1 -8 -6 -4 / -2 -9 +7 +5 -3 -1 / "
                 "-8 -6 -4 +2 +9 -7 / +5 -3 -1 -8 +6 -4 / +2 +9 +7 +5 +3 +1",
                 "+8 +6 -4 -2 -9 -7 / -5 +3 +1 -8 -6 -4 / -2 -9 +7 +5 -3 -1 / "
                 "-8 -6 -4 +2 +9 -7 / +5 -3 -1 -8 +6 -4 / +2 +9 +7 +5 +3 -1",
                 {2, 2, 2, 2, 2, 1},
                 {2, 2, 2, 2, 2, 6}},
        // The last column is all positive, so the corner is dropped; the last row keeps one.
        DealCase{"Size6FullLastColumnDropsCorner",
                 "+1 +4 -1 -5 -9 +2 / -6 +5 +3 -5 -8 +9 / -7 -9 +3 +2 -3 +8 / "
                 "-4 -6 -2 +6 +4 +3 / +3 -8 -3 -2 +7 +9 / +5 -2 -8 -8 -4 +1",
                 "+1 +4 -1 -5 -9 +2 / -6 +5 +3 -5 -8 +9 / -7 -9 +3 +2 -3 +8 / "
                 "-4 -6 -2 +6 +4 +3 / +3 -8 -3 -2 +7 +9 / +5 -2 -8 -8 -4 -1",
                 {2, 2, 2, 2, 2, 6},
                 {2, 2, 2, 2, 2, 2}}),
    [](const ::testing::TestParamInfo<DealCase>& info) { return info.param.name; });

// A smaller puzzle after a larger one only rewrites its own block: the fields outside keep their
// numbers and colours, and the line values past the new size read 0.
TEST(GeneratorSizes, SmallerPuzzleLeavesOuterFieldsAlone) {
    PuzzleState state;
    ASSERT_TRUE(SetSizeOption(state, 6));
    ScriptedRandom big = ScriptedRandom::Dealing(
        ParseSigned("+1 +2 +3 +4 +5 +6 / +7 +8 +9 +1 +2 +3 / +4 +5 +6 +7 +8 +9 / "
                    "-1 -2 -3 -4 -5 -6 / -7 -8 -9 -1 -2 -3 / -4 -5 -6 -7 -8 -9"));
    NewPuzzle(state, big);
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            state.FieldColours[r][c] = (r + c) % 2 == 0 ? FieldColour::Red : FieldColour::Lime;
        }
    }
    const PuzzleState before = state;

    ASSERT_TRUE(SetSizeOption(state, 4));
    ScriptedRandom small = ScriptedRandom::Dealing(
        ParseSigned("-9 -9 -9 -9 / -9 -9 -9 -9 / -9 -9 -9 -9 / -9 -9 -9 -9"));
    NewPuzzle(state, small);
    EXPECT_EQ(small.Remaining(), 0U);

    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            SCOPED_TRACE("field " + std::to_string(r) + "," + std::to_string(c));
            if (IsActive(state, r, c)) {
                EXPECT_EQ(state.FieldColours[r][c], FieldColour::White);
            } else {
                EXPECT_EQ(state.Numbers[r][c], before.Numbers[r][c]);
                EXPECT_EQ(state.FieldColours[r][c], before.FieldColours[r][c]);
            }
        }
    }
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 4; k < kMaxSize; ++k) {
            EXPECT_EQ(state.Sums[line][k], 0) << "line " << line << ", index " << k;
            EXPECT_EQ(state.Counts[line][k], 0) << "line " << line << ", index " << k;
        }
    }
}

}  // namespace
}  // namespace puzzle
