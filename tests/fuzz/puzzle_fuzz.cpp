// Fuzzes the game's commands and the rules beneath them with scripts of menu and player steps,
// judged by the tests' reference model of the round.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/game.h"
#include "puzzle/marks.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/random_source.h"
#include "tests/puzzle/deal_guarantees.h"
#include "tests/puzzle/round_model.h"

namespace {

using puzzle::kColumnLines;
using puzzle::kMaxSize;
using puzzle::kRowLines;
using puzzle::PuzzleState;
using puzzle::Round;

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
            return "ChooseSize";
        case Action::SetMode:
        case Action::SetExcluded:
        case Action::SetIncluded:
            return "ChooseMode";
        case Action::New:
            return "New";
        case Action::Toggle:
            return "Toggle";
        case Action::Check:
            return "Done";
        case Action::Reveal:
            return "Show";
    }
    return "?";
}

// One step of the script with its arguments.
struct Step {
    Action action = Action::Check;
    int32_t size = 0;
    std::string mode;
    int r = 0;
    int c = 0;
    std::vector<uint8_t> draws;  // what the random source plays back to NewPuzzle
};

void DumpState(const char* title, const PuzzleState& state, Round round) {
    std::fprintf(stderr, "%s: options size=%d mode=\"%s\"; puzzle size=%d mode=\"%s\", round %s\n",
                 title, state.SizeOption, state.SelectionOption.c_str(), state.PuzzleSize,
                 state.PuzzleSelection.c_str(), puzzletest::RoundName(round));
    const char* colourLetters = ".RL";
    for (int r = 0; r < kMaxSize; ++r) {
        std::fprintf(stderr, "%3d |", state.Sums[kRowLines][r]);
        for (int c = 0; c < kMaxSize; ++c) {
            const int colour = static_cast<int>(state.FieldColours[r][c]);
            std::fprintf(stderr, " %+3d%c", state.Numbers[r][c],
                         colour >= 0 && colour <= 2 ? colourLetters[colour] : '?');
        }
        std::fprintf(stderr, "   count %d\n", state.Counts[kRowLines][r]);
    }
    std::fputs("sum |", stderr);
    for (int c = 0; c < kMaxSize; ++c) {
        std::fprintf(stderr, " %4d", state.Sums[kColumnLines][c]);
    }
    std::fputs("\ncnt |", stderr);
    for (int c = 0; c < kMaxSize; ++c) {
        std::fprintf(stderr, " %4d", state.Counts[kColumnLines][c]);
    }
    std::fputc('\n', stderr);
}

// Stops the run on a broken expectation, showing the step, the library's game and the model's.
[[noreturn]] void Fail(const std::string& what, const Step& step, const puzzle::Game& actual,
                       const puzzletest::RoundModel& model) {
    std::fprintf(stderr, "broken: %s\nafter %s(size=%d mode=\"%s\" r=%d c=%d, %zu draw bytes)\n",
                 what.c_str(), ActionName(step.action), step.size, step.mode.c_str(), step.r,
                 step.c, step.draws.size());
    DumpState("library", actual.state, actual.round);
    DumpState("model", model.state(), model.round());
    std::abort();
}

// What an n x n deal must draw when its random source plays back `bytes`, each reduced into
// 0..k-1 and 0 once they run out: n x n magnitudes Random(9) + 1 row-major, then n x n signs
// Random(2) row-major, 1 dropping the number. Returns the k of every draw, in order, and the
// draws.
std::vector<int32_t> ExpectedDraws(int n, const std::vector<uint8_t>& bytes,
                                   puzzletest::DealDraws& draws) {
    std::vector<int32_t> ks;
    auto draw = [&](int32_t k) {
        const size_t i = ks.size();
        ks.push_back(k);
        return i < bytes.size() ? bytes[i] % k : 0;
    };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            draws.magnitudes[r][c] = draw(9) + 1;
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            draws.kept[r][c] = draw(2) == 0;
        }
    }
    return ks;
}

// A random source that plays back bytes of the fuzz input, reduced into 0..k-1; once they run
// out every draw is 0. It notes the k of every draw, so the order and ranges can be judged.
class BytesRandom final : public puzzle::RandomSource {
  public:
    explicit BytesRandom(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    int32_t Random(int32_t k) override {
        if (k <= 0) {
            std::fprintf(stderr, "Random(%d): k must be positive\n", k);
            std::abort();
        }
        const size_t i = ks_.size();
        ks_.push_back(k);
        return i < bytes_.size() ? bytes_[i] % k : 0;
    }

    const std::vector<int32_t>& Ks() const { return ks_; }

  private:
    const std::vector<uint8_t>& bytes_;
    std::vector<int32_t> ks_;
};

// Mostly a row or column of the largest board or just off its edges, in one byte; now and then
// any int at all.
int ConsumeIndex(FuzzedDataProvider& input) {
    const auto pick = input.ConsumeIntegral<uint8_t>();
    constexpr int kNear = kMaxSize + 4;  // -2..kMaxSize+1
    return pick < 25 * kNear ? pick % kNear - 2 : input.ConsumeIntegral<int>();
}

// Enough bytes to script a whole 6 x 6 deal (36 magnitudes and 36 signs), or fewer.
constexpr size_t kMaxDealBytes = 2 * kMaxSize * kMaxSize + 8;
constexpr size_t kMaxModeLength = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    puzzle::Game game;
    puzzletest::RoundModel model;
    PuzzleState& state = game.state;
    while (input.remaining_bytes() > 0) {
        Step step;
        step.action = input.ConsumeEnum<Action>();
        auto require = [&](bool ok, const std::string& what) {
            if (!ok) {
                Fail(what, step, game, model);
            }
        };
        switch (step.action) {
            case Action::SetSize: {
                step.size = input.ConsumeBool() ? input.ConsumeIntegral<int32_t>()
                                                : input.ConsumeIntegralInRange<int32_t>(2, 8);
                const bool accepted = puzzle::ChooseSize(game, step.size);
                require(accepted == model.ChooseSize(step.size),
                        "ChooseSize accepts exactly 4, 5 and 6");
                break;
            }
            case Action::SetMode:
            case Action::SetExcluded:
            case Action::SetIncluded: {
                if (step.action == Action::SetMode) {
                    step.mode = input.ConsumeRandomLengthString(kMaxModeLength);
                } else {
                    step.mode = step.action == Action::SetExcluded ? "excluded" : "included";
                }
                const bool accepted = puzzle::ChooseMode(game, step.mode);
                require(accepted == model.ChooseMode(step.mode),
                        "ChooseMode accepts exactly \"excluded\" and \"included\"");
                break;
            }
            case Action::New: {
                step.draws = input.ConsumeBytes<uint8_t>(
                    input.ConsumeIntegralInRange<size_t>(0, kMaxDealBytes));
                BytesRandom random(step.draws);
                puzzletest::DealDraws draws;
                const std::vector<int32_t> ks =
                    ExpectedDraws(model.state().SizeOption, step.draws, draws);
                puzzle::New(game, random);
                require(random.Ks() == ks,
                        "New draws n x n times Random(9), then n x n times Random(2)");
                const std::string broken = model.New(state);
                require(broken.empty(), "a deal's promise: " + broken);
                const std::string undrawn = puzzletest::DrawsViolation(state, draws);
                require(undrawn.empty(), "the deal and its draws: " + undrawn);
                break;
            }
            case Action::Toggle:
                step.r = ConsumeIndex(input);
                step.c = ConsumeIndex(input);
                puzzle::Toggle(game, step.r, step.c);
                model.Toggle(step.r, step.c);
                break;
            case Action::Check:
                require(puzzle::Done(game) == model.Done(),
                        "Done judges an Open round by its sums, and no other round");
                break;
            case Action::Reveal:
                require(puzzle::Show(game) == model.Show(), "Show runs in a Failed round only");
                break;
        }
        const std::string difference = model.Difference(game);
        require(difference.empty(), "the game differs from the model: " + difference);
        // The check is judged on every state the script reaches, not only where Done asks.
        require(puzzle::CheckSolution(state) == model.Solved(),
                "CheckSolution agrees with the kept numbers' sums");
    }
    return 0;
}
