// Fuzzes the puzzle rules with scripts of menu and player steps, checking invariants after each.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/generator.h"
#include "puzzle/marks.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/random_source.h"

namespace {

using puzzle::FieldColour;
using puzzle::kColumnLines;
using puzzle::kMaxSize;
using puzzle::kRowLines;
using puzzle::PuzzleState;

enum class Action : uint8_t {
    SetSize,
    SetMode,
    SetExcluded,
    SetIncluded,
    New,
    Toggle,
    Check,
    Reveal,
    kMaxValue = Reveal,  // FuzzedDataProvider::ConsumeEnum reads the range from here
};

const char* ActionName(Action action) {
    switch (action) {
        case Action::SetSize:
            return "SetSizeOption";
        case Action::SetMode:
        case Action::SetExcluded:
        case Action::SetIncluded:
            return "SetSelectionOption";
        case Action::New:
            return "NewPuzzle";
        case Action::Toggle:
            return "ToggleField";
        case Action::Check:
            return "CheckSolution";
        case Action::Reveal:
            return "RevealSolution";
    }
    return "?";
}

// One step of the script with its arguments and what the call returned.
struct Step {
    Action action = Action::Check;
    int32_t size = 0;
    std::string mode;
    int r = 0;
    int c = 0;
    bool accepted = false;  // a setter's result
};

// Shows a broken step: the call, the options, and the whole grid with each row's sum before it.
void Dump(const Step& step, const PuzzleState& state) {
    std::fprintf(stderr, "after %s(size=%d mode=\"%s\" r=%d c=%d) accepted=%d\n",
                 ActionName(step.action), step.size, step.mode.c_str(), step.r, step.c,
                 step.accepted);
    std::fprintf(stderr, "options: size=%d mode=\"%s\"; puzzle: size=%d mode=\"%s\"\n",
                 state.SizeOption, state.SelectionOption.c_str(), state.PuzzleSize,
                 state.PuzzleSelection.c_str());
    const char* colourLetters = ".RL";
    for (int r = 0; r < kMaxSize; ++r) {
        std::fprintf(stderr, "%3d |", state.Sums[kRowLines][r]);
        for (int c = 0; c < kMaxSize; ++c) {
            const int colour = static_cast<int>(state.FieldColours[r][c]);
            std::fprintf(stderr, " %+3d%c", state.Numbers[r][c],
                         colour >= 0 && colour <= 2 ? colourLetters[colour] : '?');
        }
        std::fputc('\n', stderr);
    }
    std::fputs("col |", stderr);
    for (int c = 0; c < kMaxSize; ++c) {
        std::fprintf(stderr, " %4d", state.Sums[kColumnLines][c]);
    }
    std::fputc('\n', stderr);
}

bool IsMode(const std::string& mode) {
    return mode == puzzle::kExcluded || mode == puzzle::kIncluded;
}

bool SameOptions(const PuzzleState& a, const PuzzleState& b) {
    return a.SizeOption == b.SizeOption && a.SelectionOption == b.SelectionOption;
}

bool SameDeal(const PuzzleState& a, const PuzzleState& b) {
    return a.PuzzleSize == b.PuzzleSize && a.PuzzleSelection == b.PuzzleSelection &&
           a.Numbers == b.Numbers && a.Sums == b.Sums && a.Counts == b.Counts;
}

bool SamePuzzle(const PuzzleState& a, const PuzzleState& b) {
    return SameDeal(a, b) && a.FieldColours == b.FieldColours;
}

struct LineTally {
    int positives = 0;
    int32_t sum = 0;
};

// The positive numbers among the active fields of row (line kRowLines) or column (kColumnLines) k.
LineTally TallyPositives(const PuzzleState& state, int line, int k) {
    LineTally tally;
    for (int i = 0; i < state.PuzzleSize; ++i) {
        const int32_t number = line == kRowLines ? state.Numbers[k][i] : state.Numbers[i][k];
        if (number > 0) {
            ++tally.positives;
            tally.sum += number;
        }
    }
    return tally;
}

// Every rule the game keeps, checked on the state before and after one step. `dealt` says
// whether a NewPuzzle has run yet; before it there is no puzzle on screen to check.
void CheckInvariants(const Step& step, const PuzzleState& before, const PuzzleState& after,
                     bool dealt) {
    auto require = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "invariant broken: %s\n", what);
            Dump(step, after);
            std::abort();
        }
    };
    const int n = after.PuzzleSize;

    // Options always hold a valid value; a setter takes exactly the valid values, refuses the
    // rest without change, and never touches the puzzle on screen or the other option.
    require(after.SizeOption >= puzzle::kMinSize && after.SizeOption <= puzzle::kMaxSize,
            "SizeOption in 4..6");
    require(IsMode(after.SelectionOption), "SelectionOption is \"excluded\" or \"included\"");
    const bool setsSize = step.action == Action::SetSize;
    const bool setsMode = step.action == Action::SetMode || step.action == Action::SetExcluded ||
                          step.action == Action::SetIncluded;
    if (setsSize || setsMode) {
        const bool valid =
            setsSize ? (step.size >= puzzle::kMinSize && step.size <= kMaxSize) : IsMode(step.mode);
        PuzzleState expected = before;
        if (valid && setsSize) {
            expected.SizeOption = step.size;
        } else if (valid) {
            expected.SelectionOption = step.mode;
        }
        require(step.accepted == valid, "a setter accepts exactly the valid values");
        require(SameOptions(after, expected),
                "a setter stores an accepted value, keeps the old one otherwise and leaves the "
                "other option alone");
        require(SamePuzzle(before, after), "the setters leave the puzzle alone");
    } else {
        require(SameOptions(before, after), "only the setters change the options");
    }

    // Only New deals; the player's steps change nothing but colours, and those only where they
    // should.
    switch (step.action) {
        case Action::New:
            require(n == before.SizeOption && after.PuzzleSelection == before.SelectionOption,
                    "NewPuzzle takes size and mode from the options");
            break;
        case Action::Check:
            require(SamePuzzle(before, after), "CheckSolution changes nothing");
            break;
        case Action::Toggle:
            require(SameDeal(before, after), "ToggleField changes only colours");
            for (int r = 0; r < kMaxSize; ++r) {
                for (int c = 0; c < kMaxSize; ++c) {
                    if (r != step.r || c != step.c) {
                        require(after.FieldColours[r][c] == before.FieldColours[r][c],
                                "ToggleField changes no other field");
                    }
                }
            }
            if (puzzle::IsActive(after, step.r, step.c)) {
                require(after.FieldColours[step.r][step.c] != before.FieldColours[step.r][step.c],
                        "ToggleField flips an active field");
            }
            break;
        case Action::Reveal:
            require(SameDeal(before, after), "RevealSolution changes only colours");
            require(puzzle::CheckSolution(after), "the revealed solution passes CheckSolution");
            break;
        default:
            break;
    }

    // Fields outside the puzzle on screen keep whatever they held, through every step.
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            if (!puzzle::IsActive(after, r, c)) {
                require(after.Numbers[r][c] == before.Numbers[r][c] &&
                            after.FieldColours[r][c] == before.FieldColours[r][c],
                        "inactive fields keep their numbers and colours");
            }
        }
    }

    if (!dealt) {
        return;
    }

    // The puzzle on screen.
    require(n >= puzzle::kMinSize && n <= puzzle::kMaxSize, "PuzzleSize in 4..6");
    require(IsMode(after.PuzzleSelection), "PuzzleSelection is \"excluded\" or \"included\"");
    const FieldColour mark =
        after.PuzzleSelection == puzzle::kExcluded ? FieldColour::Red : FieldColour::Lime;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int32_t magnitude = std::abs(after.Numbers[r][c]);
            require(magnitude >= 1 && magnitude <= 9, "active numbers show 1..9");
            const FieldColour colour = after.FieldColours[r][c];
            require(colour == FieldColour::White || colour == mark,
                    "active fields are White or the puzzle's own mark colour");
        }
    }
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            const int32_t sum = after.Sums[line][k];
            if (k >= n) {
                require(sum == 0, "sums beyond the puzzle are zero");
                continue;
            }
            const LineTally tally = TallyPositives(after, line, k);
            require(sum == tally.sum, "each sum is the sum of the line's positive numbers");
            if (k < n - 1) {
                require(tally.positives >= 1, "every line before the last keeps a number");
                require(tally.positives < n, "every line before the last drops a number");
                require(sum != 0, "a zero sum only in the last row or column");
            }
        }
    }
    if (step.action == Action::New) {
        require(!puzzle::CheckSolution(after), "a fresh deal is not already solved");
    }
}

// A random source that plays back bytes of the fuzz input, reduced into 0..k-1; once they run
// out every draw is 0. The generator draws only from 0..8 and 0..1, so one byte covers each draw.
class BytesRandom final : public puzzle::RandomSource {
  public:
    explicit BytesRandom(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    int32_t Random(int32_t k) override {
        if (k <= 0) {
            std::fprintf(stderr, "Random(%d): k must be positive\n", k);
            std::abort();
        }
        if (next_ == bytes_.size()) {
            return 0;
        }
        return bytes_[next_++] % k;
    }

  private:
    std::vector<uint8_t> bytes_;
    size_t next_ = 0;
};

// Mostly values near the edges of the board, sometimes any int at all.
int ConsumeIndex(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegral<int>()
                               : input.ConsumeIntegralInRange<int>(-2, kMaxSize + 2);
}

// Enough bytes to script a whole 6 x 6 deal (36 magnitudes and 36 signs), or fewer.
constexpr size_t kMaxDealBytes = 2 * kMaxSize * kMaxSize + 8;
constexpr size_t kMaxModeLength = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    PuzzleState state;
    bool dealt = false;
    while (input.remaining_bytes() > 0) {
        Step step;
        step.action = input.ConsumeEnum<Action>();
        const PuzzleState before = state;
        switch (step.action) {
            case Action::SetSize:
                step.size = input.ConsumeBool() ? input.ConsumeIntegral<int32_t>()
                                                : input.ConsumeIntegralInRange<int32_t>(2, 8);
                step.accepted = puzzle::SetSizeOption(state, step.size);
                break;
            case Action::SetMode:
                step.mode = input.ConsumeRandomLengthString(kMaxModeLength);
                step.accepted = puzzle::SetSelectionOption(state, step.mode);
                break;
            case Action::SetExcluded:
            case Action::SetIncluded:
                step.mode =
                    step.action == Action::SetExcluded ? puzzle::kExcluded : puzzle::kIncluded;
                step.accepted = puzzle::SetSelectionOption(state, step.mode);
                break;
            case Action::New: {
                BytesRandom random(input.ConsumeBytes<uint8_t>(
                    input.ConsumeIntegralInRange<size_t>(0, kMaxDealBytes)));
                puzzle::NewPuzzle(state, random);
                dealt = true;
                break;
            }
            case Action::Toggle:
                step.r = ConsumeIndex(input);
                step.c = ConsumeIndex(input);
                puzzle::ToggleField(state, step.r, step.c);
                break;
            case Action::Check:
                puzzle::CheckSolution(state);
                break;
            case Action::Reveal:
                puzzle::RevealSolution(state);
                break;
        }
        CheckInvariants(step, before, state, dealt);
    }
    return 0;
}
