// The deal guarantees checker passes hand-checked deals and names each guarantee a spoiled one
// breaks.
#include "tests/puzzle/deal_guarantees.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/puzzle/test_support.h"

namespace puzzle {
namespace {

// Finished deals, with the generator's counters worked out by hand. In kRows, row 0 has no
// positive before its last number, row 1 one and row 3 all four; column 3 has one. In kEmptyColumn
// the last column has no positive besides the corner; in kFullLines both last lines are full
// besides it.
struct Deal {
    const char* numbers;
    LineValues counts;
};
const Deal kRows{
    "-1 -2 -3 -4 +5 / -6 +7 -8 -9 +1 / +2 -3 +4 -5 -6 / +7 +8 +9 +1 -2 / "
    "+3 -4 +5 +6 +7",
    {{{0, 1, 2, 4, 3, 0}, {2, 2, 2, 1, 4, 0}}}};
const Deal kEmptyColumn{"+6 +1 +8 -7 / +4 +2 -3 -1 / -6 +9 +5 -4 / +3 -7 -2 +5",
                        {{{3, 2, 2, 0, 0, 0}, {2, 3, 2, 1, 0, 0}}}};
const Deal kFullLines{
    "+1 -2 -3 -4 +5 / -2 +3 -4 -5 +6 / -3 -4 +5 -6 +7 / -4 -5 -6 +7 +8 / "
    "+5 +6 +7 +8 -9",
    {{{1, 1, 1, 1, 5, 0}, {1, 1, 1, 1, 5, 0}}}};

PuzzleState Dealt(const Deal& deal) {
    PuzzleState state = testing::MakePuzzle(deal.numbers, kExcluded);
    EXPECT_TRUE(SetSizeOption(state, state.PuzzleSize));
    state.Counts = deal.counts;
    return state;
}

// Turns one number's sign and takes the sums again, so only the rule on that number is broken.
void FlipKeepingSums(PuzzleState& state, int r, int c) {
    state.Numbers[r][c] = -state.Numbers[r][c];
    state.Sums = testing::SumsOfPositives(testing::ActiveNumbers(state));
}

TEST(DealGuarantees, HoldOnHandCheckedDeals) {
    for (const Deal* deal : {&kRows, &kEmptyColumn, &kFullLines}) {
        EXPECT_EQ(puzzletest::DealViolation(Dealt(*deal)), "") << deal->numbers;
    }
    // Stale fields outside a smaller puzzle are no concern of the deal.
    PuzzleState state = Dealt(kEmptyColumn);
    state.Numbers[5][5] = 0;
    state.FieldColours[4][1] = FieldColour::Lime;
    EXPECT_EQ(puzzletest::DealViolation(state), "");
}

struct SpoilCase {
    std::string name;
    const Deal* deal;
    std::function<void(PuzzleState&)> spoil;
    std::string named;  // part of the violation the checker must report
};

std::ostream& operator<<(std::ostream& out, const SpoilCase& test) {
    return out << test.name;
}

class DealSpoiled : public ::testing::TestWithParam<SpoilCase> {};

TEST_P(DealSpoiled, NamesTheBrokenGuarantee) {
    const SpoilCase& test = GetParam();
    PuzzleState state = Dealt(*test.deal);
    test.spoil(state);
    const std::string violation = puzzletest::DealViolation(state);
    EXPECT_NE(violation.find(test.named), std::string::npos) << "reported: " << violation;
}

INSTANTIATE_TEST_SUITE_P(
    Guarantees, DealSpoiled,
    ::testing::Values(
        SpoilCase{"SizeNotCopied", &kRows, [](PuzzleState& s) { s.SizeOption = 6; },
                  "size option says 6"},
        SpoilCase{"ModeNotCopied", &kRows, [](PuzzleState& s) { s.SelectionOption = kIncluded; },
                  "mode"},
        SpoilCase{"NumberZero", &kRows, [](PuzzleState& s) { s.Numbers[2][2] = 0; },
                  "field 2,2 shows 0"},
        SpoilCase{"NumberTen", &kRows, [](PuzzleState& s) { s.Numbers[4][4] = -10; },
                  "field 4,4 shows 10"},
        SpoilCase{"FieldMarked", &kRows,
                  [](PuzzleState& s) { s.FieldColours[3][0] = FieldColour::Red; },
                  "field 3,0 is not White"},
        SpoilCase{"RowSumOff", &kRows, [](PuzzleState& s) { ++s.Sums[kRowLines][2]; },
                  "row 2 has sum"},
        SpoilCase{"ColumnSumOff", &kRows, [](PuzzleState& s) { --s.Sums[kColumnLines][4]; },
                  "column 4 has sum"},
        SpoilCase{"SumPastThePuzzle", &kRows, [](PuzzleState& s) { s.Sums[kColumnLines][5] = 3; },
                  "column 5 has sum"},
        SpoilCase{"CounterPastThePuzzle", &kEmptyColumn,
                  [](PuzzleState& s) { s.Counts[kRowLines][4] = 1; }, "outside the puzzle"},
        SpoilCase{"InnerCounterOff", &kRows, [](PuzzleState& s) { s.Counts[kRowLines][2] = 3; },
                  "counter says 3"},
        SpoilCase{"RowWithNoneKeepsNothing", &kRows,
                  [](PuzzleState& s) { FlipKeepingSums(s, 0, 4); },
                  "row 0 has 0 positives before its last number, yet the last one is negative"},
        SpoilCase{"RowWithOneKeepsOne", &kRows, [](PuzzleState& s) { FlipKeepingSums(s, 1, 4); },
                  "row 1 has 1 positives before its last number, yet the last one is negative"},
        SpoilCase{"FullRowKeptWhole", &kRows, [](PuzzleState& s) { FlipKeepingSums(s, 3, 4); },
                  "row 3 has 4 positives before its last number, yet the last one is positive"},
        SpoilCase{"ColumnWithOneKeepsOne", &kRows, [](PuzzleState& s) { FlipKeepingSums(s, 4, 3); },
                  "column 3 has 1 positives before its last number, yet the last one is negative"},
        SpoilCase{"EmptyLastColumnWithoutCorner", &kEmptyColumn,
                  [](PuzzleState& s) { FlipKeepingSums(s, 3, 3); }, "the corner is negative"},
        SpoilCase{"FullLastLinesKeepCorner", &kFullLines,
                  [](PuzzleState& s) { FlipKeepingSums(s, 4, 4); }, "the corner is positive"},
        SpoilCase{"LastLineCountersDisagree", &kRows,
                  [](PuzzleState& s) { s.Counts[kColumnLines][4] = 3; },
                  "the counters say 3 and 3"}),
    [](const ::testing::TestParamInfo<SpoilCase>& info) { return info.param.name; });

}  // namespace
}  // namespace puzzle
