// The menu option setters: what they accept, what they refuse, and that the puzzle stays put.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "puzzle/generator.h"
#include "puzzle/marks.h"

namespace puzzle {
namespace {

// A dealt 5 x 5 puzzle in "included" mode with one mark, to see that no setter touches it.
PuzzleState PuzzleOnScreen() {
    PuzzleState state;
    EXPECT_TRUE(SetSelectionOption(state, kIncluded));
    ClockRandom random(7);
    NewPuzzle(state, random);
    ToggleField(state, 2, 3);
    return state;
}

void ExpectSameState(const PuzzleState& actual, const PuzzleState& expected) {
    EXPECT_EQ(actual.SizeOption, expected.SizeOption);
    EXPECT_EQ(actual.SelectionOption, expected.SelectionOption);
    EXPECT_EQ(actual.PuzzleSize, expected.PuzzleSize);
    EXPECT_EQ(actual.PuzzleSelection, expected.PuzzleSelection);
    EXPECT_EQ(actual.Numbers, expected.Numbers);
    EXPECT_EQ(actual.Sums, expected.Sums);
    EXPECT_EQ(actual.Counts, expected.Counts);
    EXPECT_EQ(actual.FieldColours, expected.FieldColours);
}

// Sets an option to `start`, then tries `value` on it: the setter's answer must match, only the
// option itself may change, and only when the value is accepted.
template <typename Value, typename Option>
void ExpectSetter(bool (*set)(PuzzleState&, Value), Option PuzzleState::*option, Value start,
                  Value value, bool accepted) {
    PuzzleState state = PuzzleOnScreen();
    ASSERT_TRUE(set(state, start));
    PuzzleState expected = state;
    expected.*option = accepted ? value : start;
    EXPECT_EQ(set(state, value), accepted);
    ExpectSameState(state, expected);
}

TEST(Options, StartWithTheDefaults) {
    const PuzzleState state;
    // Every start is a 5 x 5 puzzle in which the player strikes out numbers.
    EXPECT_EQ(state.SizeOption, 5);
    EXPECT_EQ(state.SelectionOption, "excluded");
}

struct SizeCase {
    int32_t size;
    bool accepted;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& test) {
    return out << test.size;
}

class SizeOption : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeOption, StoresOnlyFourToSix) {
    const SizeCase& test = GetParam();
    const int32_t start = test.size == kMaxSize ? kMinSize : kMaxSize;
    ExpectSetter(&SetSizeOption, &PuzzleState::SizeOption, start, test.size, test.accepted);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeOption,
                         ::testing::Values(SizeCase{4, true}, SizeCase{5, true}, SizeCase{6, true},
                                           SizeCase{3, false}, SizeCase{7, false},
                                           SizeCase{0, false}, SizeCase{-5, false},
                                           SizeCase{-4, false}, SizeCase{36, false},
                                           SizeCase{INT_MIN, false}, SizeCase{INT_MAX, false}));

struct ModeCase {
    std::string_view mode;
    bool accepted;
};

std::ostream& operator<<(std::ostream& out, const ModeCase& test) {
    return out << '"' << test.mode << '"';
}

class SelectionOption : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SelectionOption, StoresOnlyTheExactWords) {
    const ModeCase& test = GetParam();
    const std::string_view start = test.mode == kExcluded ? kIncluded : kExcluded;
    ExpectSetter(&SetSelectionOption, &PuzzleState::SelectionOption, start, test.mode,
                 test.accepted);
}

using std::string_view_literals::operator""sv;

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionOption,
    ::testing::Values(ModeCase{kExcluded, true}, ModeCase{kIncluded, true},
                      ModeCase{"Excluded"sv, false}, ModeCase{""sv, false},
                      ModeCase{"included "sv, false}, ModeCase{" excluded"sv, false},
                      ModeCase{"INCLUDED"sv, false}, ModeCase{"exclude"sv, false},
                      ModeCase{"includedd"sv, false}, ModeCase{"excluded\0"sv, false},
                      ModeCase{"red"sv, false}));

// The options are read when a puzzle is built: the next one takes the new size and mode.
TEST(Options, TakeEffectWithTheNextPuzzle) {
    PuzzleState state = PuzzleOnScreen();
    ASSERT_TRUE(SetSizeOption(state, 4));
    ASSERT_TRUE(SetSelectionOption(state, kExcluded));
    ClockRandom random(8);
    NewPuzzle(state, random);
    EXPECT_EQ(state.PuzzleSize, 4);
    EXPECT_EQ(state.PuzzleSelection, kExcluded);
}

}  // namespace
}  // namespace puzzle
