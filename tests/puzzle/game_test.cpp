// The round of one game: which command each round allows, and what each leaves behind.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "puzzle/game.h"
#include "tests/puzzle/deal_guarantees.h"
#include "tests/puzzle/round_model.h"
#include "tests/puzzle/test_support.h"

namespace puzzle {
namespace {

using testing::MakePuzzle;
using testing::PaintMarks;

// Row sums 7 9 9 14, column sums 12 13 5 9, in "excluded" mode.
constexpr const char* kNumbers = "+5 -5 +2 -1 / -5 +5 -3 +4 / +7 +2 -2 -9 / -8 +6 +3 +5";
// The hidden solution, struck out.
constexpr const char* kHidden = ". R . R / R . R . / . . R R / R . . .";
// The top-left square holds equal numbers, so striking its other diagonal solves as well.
constexpr const char* kOtherSolution = "R . . R / . R R . / . . R R / R . . .";
// One strike too many: row 3 and column 3 come out 5 short.
constexpr const char* kWrong = "R . . R / . R R . / . . R R / R . . R";

enum class Command { New, Toggle33, Toggle45, Done, Show, Size6, Included };

std::ostream& operator<<(std::ostream& out, Round round) {
    return out << puzzletest::RoundName(round);
}

std::ostream& operator<<(std::ostream& out, Command command) {
    const char* names[] = {"New",  "Toggle(3, 3)",  "Toggle(4, 5)",        "Done",
                           "Show", "ChooseSize(6)", "ChooseMode(included)"};
    return out << names[static_cast<int>(command)];
}

struct Transition {
    Round before;
    const char* marks;
    Command command;
    // Whether the round let the command run; a refused one changes nothing at all.
    bool allowed;
    std::optional<bool> verdict;  // Done's answer
    Round after;
    // The marks it leaves; nullptr for a fresh deal, whose fields are all White.
    const char* marksAfter;
};

std::ostream& operator<<(std::ostream& out, const Transition& t) {
    return out << t.command << " in " << t.before;
}

class RoundTransitions : public ::testing::TestWithParam<Transition> {};

// What a command answered: whether the round let it run, and Done's verdict.
struct Answer {
    bool allowed = true;
    std::optional<bool> verdict;
};

Answer Apply(Game& game, Command command) {
    ClockRandom random(7);
    Answer answer;
    switch (command) {
        case Command::New:
            New(game, random);
            break;
        case Command::Toggle33:
            answer.allowed = Toggle(game, 3, 3);
            break;
        case Command::Toggle45:
            answer.allowed = Toggle(game, 4, 5);
            break;
        case Command::Done:
            answer.verdict = Done(game);
            answer.allowed = answer.verdict.has_value();
            break;
        case Command::Show:
            answer.allowed = Show(game);
            break;
        case Command::Size6:
            answer.allowed = ChooseSize(game, 6);
            break;
        case Command::Included:
            answer.allowed = ChooseMode(game, kIncluded);
            break;
    }
    return answer;
}

// The tests' reference model, given the same commands; its New takes in the library's deal.
Answer Apply(puzzletest::RoundModel& model, Command command) {
    Answer answer;
    switch (command) {
        case Command::New: {
            Game dealt{model.state(), model.round()};
            ClockRandom random(7);
            New(dealt, random);
            EXPECT_EQ(model.New(dealt.state), "");
            break;
        }
        case Command::Toggle33:
            answer.allowed = model.Toggle(3, 3);
            break;
        case Command::Toggle45:
            answer.allowed = model.Toggle(4, 5);
            break;
        case Command::Done:
            answer.verdict = model.Done();
            answer.allowed = answer.verdict.has_value();
            break;
        case Command::Show:
            answer.allowed = model.Show();
            break;
        case Command::Size6:
            answer.allowed = model.ChooseSize(6);
            break;
        case Command::Included:
            answer.allowed = model.ChooseMode(kIncluded);
            break;
    }
    return answer;
}

// The rules library, and the tests' own model of the round, each against the table.
template <typename Subject>
void CheckTransition(const Transition& t, Subject subject) {
    Game game{MakePuzzle(kNumbers, kExcluded), t.before};
    PaintMarks(game.state, t.marks);
    PuzzleState expected = game.state;
    if (t.command == Command::Size6) {
        expected.SizeOption = 6;
    } else if (t.command == Command::Included) {
        expected.SelectionOption = kIncluded;
    }

    const auto [state, round, answer] = subject(game, t.command);
    EXPECT_EQ(answer.allowed, t.allowed);
    EXPECT_EQ(answer.verdict, t.verdict);
    EXPECT_EQ(round, t.after);
    if (t.marksAfter == nullptr) {
        // The options asked for 5 x 5, the puzzle before was 4 x 4.
        EXPECT_EQ(state.PuzzleSize, 5);
        EXPECT_EQ(puzzletest::DealViolation(state), "");
        return;
    }
    PaintMarks(expected, t.marksAfter);
    EXPECT_TRUE(state == expected) << "the command changed more than its marks or options";
}

struct After {
    PuzzleState state;
    Round round;
    Answer answer;
};

TEST_P(RoundTransitions, AllowOnlyWhatTheRoundAllows) {
    CheckTransition(GetParam(), [](Game& game, Command command) {
        const Answer answer = Apply(game, command);
        return After{game.state, game.round, answer};
    });
}

TEST_P(RoundTransitions, TheReferenceModelAgrees) {
    CheckTransition(GetParam(), [](const Game& game, Command command) {
        puzzletest::RoundModel model(game.state, game.round);
        const Answer answer = Apply(model, command);
        return After{model.state(), model.round(), answer};
    });
}

constexpr Round kOpen = Round::Open;
constexpr Round kSolved = Round::Solved;
constexpr Round kFailed = Round::Failed;
constexpr std::optional<bool> kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Game, RoundTransitions,
    ::testing::Values(
        // New from any round deals afresh and opens the round.
        Transition{kOpen, kWrong, Command::New, true, kNone, kOpen, nullptr},
        Transition{kSolved, kOtherSolution, Command::New, true, kNone, kOpen, nullptr},
        Transition{kFailed, kWrong, Command::New, true, kNone, kOpen, nullptr},
        // Marks toggle in every round, and the round stays, even where they now solve.
        Transition{kOpen, kWrong, Command::Toggle33, true, kNone, kOpen, kOtherSolution},
        Transition{kSolved, kOtherSolution, Command::Toggle33, true, kNone, kSolved, kWrong},
        Transition{kFailed, kWrong, Command::Toggle33, true, kNone, kFailed, kOtherSolution},
        // A field the 4 x 4 puzzle does not show is no field to toggle.
        Transition{kOpen, kWrong, Command::Toggle45, false, kNone, kOpen, kWrong},
        Transition{kFailed, kWrong, Command::Toggle45, false, kNone, kFailed, kWrong},
        // Done judges an Open round by its sums, any solving marks counting, and only once.
        Transition{kOpen, kOtherSolution, Command::Done, true, true, kSolved, kOtherSolution},
        Transition{kOpen, kHidden, Command::Done, true, true, kSolved, kHidden},
        Transition{kOpen, kWrong, Command::Done, true, false, kFailed, kWrong},
        Transition{kSolved, kOtherSolution, Command::Done, false, kNone, kSolved, kOtherSolution},
        Transition{kFailed, kOtherSolution, Command::Done, false, kNone, kFailed, kOtherSolution},
        // Show paints the hidden solution after a wrong answer only, and the round stays Failed.
        Transition{kOpen, kWrong, Command::Show, false, kNone, kOpen, kWrong},
        Transition{kSolved, kOtherSolution, Command::Show, false, kNone, kSolved, kOtherSolution},
        Transition{kFailed, kWrong, Command::Show, true, kNone, kFailed, kHidden},
        // The options change in every round, and only the options.
        Transition{kOpen, kWrong, Command::Size6, true, kNone, kOpen, kWrong},
        Transition{kSolved, kOtherSolution, Command::Size6, true, kNone, kSolved, kOtherSolution},
        Transition{kFailed, kWrong, Command::Size6, true, kNone, kFailed, kWrong},
        Transition{kOpen, kWrong, Command::Included, true, kNone, kOpen, kWrong},
        Transition{kSolved, kOtherSolution, Command::Included, true, kNone, kSolved,
                   kOtherSolution},
        Transition{kFailed, kWrong, Command::Included, true, kNone, kFailed, kWrong}));

}  // namespace
}  // namespace puzzle
