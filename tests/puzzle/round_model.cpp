// The round's rules as the tests read them, written without the rules library.
#include "tests/puzzle/round_model.h"

#include <cstdlib>

#include "tests/puzzle/deal_guarantees.h"

namespace puzzletest {

namespace {

using puzzle::FieldColour;
using puzzle::Round;

constexpr std::string_view kExcluded = "excluded";
constexpr std::string_view kIncluded = "included";

std::string At(const char* what, int i, int j) {
    return std::string(what) + "[" + std::to_string(i) + "][" + std::to_string(j) + "]";
}

}  // namespace

RoundModel::RoundModel() {
    state_.SizeOption = 5;
    state_.SelectionOption = kExcluded;
    state_.PuzzleSize = 0;
    state_.PuzzleSelection.clear();
}

bool RoundModel::ChooseSize(int32_t size) {
    const bool valid = size >= 4 && size <= 6;
    if (valid) {
        state_.SizeOption = size;
    }
    return valid;
}

bool RoundModel::ChooseMode(std::string_view mode) {
    const bool valid = mode == kExcluded || mode == kIncluded;
    if (valid) {
        state_.SelectionOption = mode;
    }
    return valid;
}

std::string RoundModel::New(const puzzle::PuzzleState& dealt) {
    state_.PuzzleSize = state_.SizeOption;
    state_.PuzzleSelection = state_.SelectionOption;
    state_.Numbers = dealt.Numbers;
    state_.Sums = dealt.Sums;
    state_.Counts = dealt.Counts;
    state_.FieldColours = {};
    round_ = Round::Open;
    if (dealt.PuzzleSize != state_.PuzzleSize || dealt.PuzzleSelection != state_.PuzzleSelection) {
        return "the deal is " + std::to_string(dealt.PuzzleSize) + " x " +
               std::to_string(dealt.PuzzleSize) + " \"" + dealt.PuzzleSelection +
               "\", the options were " + std::to_string(state_.PuzzleSize) + " x " +
               std::to_string(state_.PuzzleSize) + " \"" + state_.PuzzleSelection + "\"";
    }
    if (std::string violation = DealViolation(dealt); !violation.empty()) {
        return violation;
    }
    if (Solved()) {
        return "the fresh deal is solved before any mark";
    }
    return {};
}

bool RoundModel::Toggle(int r, int c) {
    if (!Active(r, c)) {
        return false;
    }
    FieldColour& mark = state_.FieldColours[r][c];
    mark = mark == FieldColour::White ? MarkColour() : FieldColour::White;
    return true;
}

std::optional<bool> RoundModel::Done() {
    if (round_ != Round::Open) {
        return std::nullopt;
    }
    const bool solved = Solved();
    round_ = solved ? Round::Solved : Round::Failed;
    return solved;
}

bool RoundModel::Show() {
    if (round_ != Round::Failed) {
        return false;
    }
    const puzzle::Grid<FieldColour> solution = Solution();
    for (int r = 0; r < state_.PuzzleSize; ++r) {
        for (int c = 0; c < state_.PuzzleSize; ++c) {
            state_.FieldColours[r][c] = solution[r][c];
        }
    }
    return true;
}

bool RoundModel::Active(int r, int c) const {
    return 0 <= r && r < state_.PuzzleSize && 0 <= c && c < state_.PuzzleSize;
}

bool RoundModel::Excluded() const {
    return state_.PuzzleSelection == kExcluded;
}

FieldColour RoundModel::MarkColour() const {
    return MarkOf(Excluded());
}

bool RoundModel::Solved() const {
    return SolvedBy(state_.Numbers, state_.Sums, state_.PuzzleSize, state_.FieldColours,
                    Excluded());
}

puzzle::Grid<FieldColour> RoundModel::Solution() const {
    return SolutionMarks(state_);
}

std::string RoundModel::Difference(const puzzle::Game& game) const {
    const puzzle::PuzzleState& actual = game.state;
    if (actual.SizeOption != state_.SizeOption) {
        return "the size option is " + std::to_string(actual.SizeOption) + ", should be " +
               std::to_string(state_.SizeOption);
    }
    if (actual.SelectionOption != state_.SelectionOption) {
        return "the mode option is \"" + actual.SelectionOption + "\", should be \"" +
               state_.SelectionOption + "\"";
    }
    if (actual.PuzzleSize != state_.PuzzleSize ||
        actual.PuzzleSelection != state_.PuzzleSelection) {
        return "the puzzle is " + std::to_string(actual.PuzzleSize) + " x " +
               std::to_string(actual.PuzzleSize) + " \"" + actual.PuzzleSelection +
               "\", should be " + std::to_string(state_.PuzzleSize) + " x " +
               std::to_string(state_.PuzzleSize) + " \"" + state_.PuzzleSelection + "\"";
    }
    for (int r = 0; r < state_.PuzzleSize; ++r) {
        for (int c = 0; c < state_.PuzzleSize; ++c) {
            if (actual.Numbers[r][c] != state_.Numbers[r][c]) {
                return At("Numbers", r, c) + " is " + std::to_string(actual.Numbers[r][c]) +
                       ", was dealt " + std::to_string(state_.Numbers[r][c]);
            }
            if (actual.FieldColours[r][c] != state_.FieldColours[r][c]) {
                return At("FieldColours", r, c) + " is " +
                       std::to_string(static_cast<int>(actual.FieldColours[r][c])) +
                       ", should be " + std::to_string(static_cast<int>(state_.FieldColours[r][c]));
            }
        }
    }
    if (actual.Sums != state_.Sums) {
        return "the sums are not those dealt";
    }
    if (actual.Counts != state_.Counts) {
        return "the counters are not those dealt";
    }
    if (game.round != round_) {
        return std::string("the round is ") + RoundName(game.round) + ", should be " +
               RoundName(round_);
    }
    return {};
}

}  // namespace puzzletest
