// Toggling, checking and revealing marks on small hand-made puzzles, in both highlight modes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzle/marks.h"
#include "tests/puzzle/test_support.h"

namespace puzzle {
namespace {

using testing::MakePuzzle;
using testing::PaintMarks;
using testing::ParseMarks;

// The top-left square holds equal numbers, so striking its other diagonal gives the same sums.
// Row sums 7 9 9 14, column sums 12 13 5 9.
constexpr const char* kSquare = "+5 -5 +2 -1 / -5 +5 -3 +4 / +7 +2 -2 -9 / -8 +6 +3 +5";
// Red sits on exactly the negative fields of kSquare here, and Lime on exactly the positive ones
// in kKeepPositives. Both leave 5 and 2 selected in the first row, which meets its target of 7.
constexpr const char* kStrikeNegatives = ". R . R / R . R . / . . R R / R . . .";
constexpr const char* kKeepPositives = "L . L . / . L . L / L L . . / . L L L";

// Fills the fields outside a 4 x 4 puzzle with numbers, marks and line values that would spoil
// any computation reading them.
void SpoilOuterFields(PuzzleState& state) {
    // The values are chosen to do damage if read. In excluded mode the outer Lime fields count as
    // kept, so a first row summed through columns 4 and 5 would take in a -9 and come to -2 in
    // place of 7.
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            if (!IsActive(state, r, c)) {
                state.Numbers[r][c] = (r + c) % 2 == 0 ? 9 : -9;
                state.FieldColours[r][c] = (r + c) % 2 == 0 ? FieldColour::Red : FieldColour::Lime;
            }
        }
    }
    // Starts at PuzzleSize, so the puzzle must be built before it is spoiled. A check that ran on
    // into row 4 would compare 17 with the 9s and -9s there, which add up to 0 in included mode
    // and -27 in excluded mode.
    for (int k = state.PuzzleSize; k < kMaxSize; ++k) {
        state.Sums[kRowLines][k] = 17;
        state.Sums[kColumnLines][k] = 23;
    }
}

struct SelectedCase {
    std::string mode;
    FieldColour colour;
    bool selected;
};

// gtest picks this operator up to print the parameter when a case fails. The colour goes out as
// its number.
std::ostream& operator<<(std::ostream& out, const SelectedCase& test) {
    return out << test.mode << " colour " << static_cast<int>(test.colour);
}

class Selection : public ::testing::TestWithParam<SelectedCase> {};

TEST_P(Selection, FollowsThePuzzlesMode) {
    const SelectedCase& test = GetParam();
    PuzzleState state =
        MakePuzzle("+1 +1 +1 +1 / +1 +1 +1 +1 / +1 +1 +1 +1 / +1 +1 +1 +1", test.mode);
    // Row and column differ on purpose. Code that swapped them would look at [1][2], which is
    // still White, and give the wrong answer for Red in both modes.
    state.FieldColours[2][1] = test.colour;
    EXPECT_EQ(IsSelected(state, 2, 1), test.selected);
}

// "excluded" keeps every field the player has not struck out in red; "included" keeps every
// field the player has marked, whatever its colour.
INSTANTIATE_TEST_SUITE_P(
    ModesAndColours, Selection,
    ::testing::Values(SelectedCase{std::string(kExcluded), FieldColour::White, true},
                      SelectedCase{std::string(kExcluded), FieldColour::Red, false},
                      SelectedCase{std::string(kExcluded), FieldColour::Lime, true},
                      SelectedCase{std::string(kIncluded), FieldColour::White, false},
                      SelectedCase{std::string(kIncluded), FieldColour::Red, true},
                      SelectedCase{std::string(kIncluded), FieldColour::Lime, true}));

struct CheckCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    std::string name;
    std::string numbers;
    std::string mode;
    std::string marks;
    bool solved;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& test) {
    return out << test.name;
}

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, ComparesEveryLineWithItsSum) {
    const CheckCase& test = GetParam();
    // The targets come from the positive entries of the numbers alone. The marks play no part in
    // them, so a case can pair any marks with the same targets.
    PuzzleState state = MakePuzzle(test.numbers, test.mode);
    PaintMarks(state, test.marks);
    EXPECT_EQ(CheckSolution(state), test.solved) << test.numbers << "\nmarks: " << test.marks;
}

// With no marks, excluded mode adds up whole lines: the first row of kSquare gives 5 - 5 + 2 - 1 =
// 1 against 7. Included mode adds up nothing, and that 0 is right only where every target is 0, as
// in the all-negative grid. The corner cases put the error at the edges, so a check that skipped
// the first or last line would miss it: striking the last +5 leaves 9 against 14 in its row and 4
// against 9 in its column.
INSTANTIATE_TEST_SUITE_P(
    Marks, Check,
    ::testing::Values(
        CheckCase{"ExcludedNoMarksKeepsNegatives", kSquare, std::string(kExcluded),
                  ". . . . / . . . . / . . . . / . . . .", false},
        CheckCase{"IncludedNoMarksKeepsNothing", kSquare, std::string(kIncluded),
                  ". . . . / . . . . / . . . . / . . . .", false},
        CheckCase{"ExcludedNoMarksSolveAllPositive",
                  "+1 +2 +3 +4 / +5 +6 +7 +8 / +9 +1 +2 +3 / +4 +5 +6 +7", std::string(kExcluded),
                  ". . . . / . . . . / . . . . / . . . .", true},
        CheckCase{"IncludedNoMarksSolveAllNegative",
                  "-1 -2 -3 -4 / -5 -6 -7 -8 / -9 -1 -2 -3 / -4 -5 -6 -7", std::string(kIncluded),
                  ". . . . / . . . . / . . . . / . . . .", true},
        CheckCase{"ExcludedHiddenChoice", kSquare, std::string(kExcluded), kStrikeNegatives, true},
        CheckCase{"IncludedHiddenChoice", kSquare, std::string(kIncluded), kKeepPositives, true},
        CheckCase{"ExcludedOtherChoiceSameSums", kSquare, std::string(kExcluded),
                  "R . . R / . R R . / . . R R / R . . .", true},
        CheckCase{"IncludedOtherChoiceSameSums", kSquare, std::string(kIncluded),
                  ". L L . / L . . L / L L . . / . L L L", true},
        CheckCase{"ExcludedOneStrikeMissing", kSquare, std::string(kExcluded),
                  ". R . R / R . R . / . . R R / . . . .", false},
        CheckCase{"IncludedOneMarkMissing", kSquare, std::string(kIncluded),
                  ". . L . / . L . L / L L . . / . L L L", false},
        // Only the last row and the last column are off.
        CheckCase{"ExcludedCornerWronglyStruck", kSquare, std::string(kExcluded),
                  ". R . R / R . R . / . . R R / R . . R", false},
        CheckCase{"IncludedCornerWronglyMarked",
                  "+5 -5 +2 -1 / -5 +5 -3 +4 / +7 +2 -2 -9 / -8 +6 +3 -5", std::string(kIncluded),
                  "L . L . / . L . L / L L . . / . L L L", false},
        // Only the first row and the first column are off.
        CheckCase{"ExcludedFirstFieldWronglyStruck", kSquare, std::string(kExcluded),
                  "R R . R / R . R . / . . R R / R . . .", false},
        CheckCase{"ExcludedLimeFieldsAreKept", kSquare, std::string(kExcluded),
                  "L R . R / R L R . / L . R R / R L . L", true},
        CheckCase{"IncludedRedFieldsAreKept", kSquare, std::string(kIncluded),
                  "R . L . / . R . L / L R . . / . L R L", true}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

struct ModeCase {
    std::string mode;
    // The colour that toggling a White field must paint in this mode.
    FieldColour mark;
    std::string solution;  // the hidden choice of kSquare as marks in this mode
};

std::ostream& operator<<(std::ostream& out, const ModeCase& test) {
    return out << test.mode;
}

class MarksInMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MarksInMode, ToggleMarksAndClears) {
    const ModeCase& test = GetParam();
    PuzzleState state = MakePuzzle(kSquare, test.mode);
    ToggleField(state, 1, 2);
    EXPECT_EQ(state.FieldColours[1][2], test.mark);
    // The second toggle must return the field to White and not move on to the other mode's colour.
    ToggleField(state, 1, 2);
    EXPECT_EQ(state.FieldColours[1][2], FieldColour::White);
}

TEST_P(MarksInMode, ToggleOutsideThePuzzleChangesNothing) {
    PuzzleState state = MakePuzzle(kSquare, GetParam().mode);
    PaintMarks(state, kStrikeNegatives);
    SpoilOuterFields(state);
    // Taken after the spoiling, so the snapshot covers the outer fields too and a toggle that
    // reached one of them would show up as a difference.
    const auto before = state.FieldColours;
    // Negative indices, 6 and 100 lie outside the largest board as well. Fields such as 4,4 and
    // 3,5 exist in the arrays but not in this 4 x 4 puzzle, so a bounds check against the largest
    // size alone would let them through.
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {4, 0}, {0, 4}, {4, 4}, {5, 5}, {3, 5}, {6, 0}, {100, -100}}) {
        ToggleField(state, r, c);
        EXPECT_EQ(state.FieldColours, before) << "toggled " << r << "," << c;
    }
}

TEST_P(MarksInMode, CheckIgnoresFieldsOutsideThePuzzle) {
    const ModeCase& test = GetParam();
    PuzzleState state = MakePuzzle(kSquare, test.mode);
    PaintMarks(state, test.solution);
    // The painted solution meets all eight targets of the active block, so with the outer fields
    // spoiled a failing check means that something outside the block was read.
    SpoilOuterFields(state);
    EXPECT_TRUE(CheckSolution(state));
}

TEST_P(MarksInMode, RevealPaintsTheHiddenChoiceOverMarks) {
    const ModeCase& test = GetParam();
    PuzzleState state = MakePuzzle(kSquare, test.mode);
    // Mixes both colours and White, so the reveal has to clear marks as well as set them. In
    // excluded mode the Red at 0,0 must become White and the Lime at 0,1 must become Red; in
    // included mode they must become Lime and White.
    PaintMarks(state, "R L . R / . R L . / L . . R / R R L L");
    SpoilOuterFields(state);
    const PuzzleState before = state;

    RevealSolution(state);
    // PaintMarks touches only the active block, so the expected state keeps the spoiled outer
    // colours. Comparing the whole colour grid then also proves that the reveal stayed inside the
    // puzzle.
    PuzzleState expected = before;
    PaintMarks(expected, test.solution);
    EXPECT_EQ(state.FieldColours, expected.FieldColours);
    EXPECT_EQ(state.Numbers, before.Numbers);
    EXPECT_TRUE(CheckSolution(state));
}

// The puzzle on screen keeps the size and mode it was built with until the next one is built.
TEST_P(MarksInMode, LaterOptionsLeaveThePuzzleAlone) {
    const ModeCase& test = GetParam();
    PuzzleState state = MakePuzzle(kSquare, test.mode);
    SpoilOuterFields(state);
    // Both options now disagree with the puzzle on screen. Code that read the options in place of
    // PuzzleSize and PuzzleSelection would treat rows 4 and 5 as active and mark in the other
    // colour.
    ASSERT_TRUE(SetSizeOption(state, 6));
    ASSERT_TRUE(SetSelectionOption(state, test.mode == kExcluded ? kIncluded : kExcluded));
    const PuzzleState before = state;

    ToggleField(state, 0, 2);
    EXPECT_EQ(state.FieldColours[0][2], test.mark);
    ToggleField(state, 0, 2);
    // These two fields would be active at size 6. Each is toggled only once, so a change would not
    // cancel itself out before the comparison below.
    ToggleField(state, 4, 4);
    ToggleField(state, 5, 0);
    EXPECT_EQ(state.FieldColours, before.FieldColours);

    PaintMarks(state, test.solution);
    EXPECT_TRUE(CheckSolution(state));

    // The board already shows the solution, so the reveal must leave it as it is. Going by the new
    // mode would recolour the marks, and going by the new size would paint over the spoiled outer
    // fields.
    RevealSolution(state);
    PuzzleState expected = before;
    PaintMarks(expected, test.solution);
    EXPECT_EQ(state.FieldColours, expected.FieldColours);
}

// Each solution must suit its mode, negatives struck in Red or positives kept in Lime, because the
// tests both paint it and expect it from the reveal. The mode words double as the test names.
INSTANTIATE_TEST_SUITE_P(
    Modes, MarksInMode,
    ::testing::Values(ModeCase{std::string(kExcluded), FieldColour::Red, kStrikeNegatives},
                      ModeCase{std::string(kIncluded), FieldColour::Lime, kKeepPositives}),
    [](const auto& info) { return info.param.mode; });

}  // namespace
}  // namespace puzzle
