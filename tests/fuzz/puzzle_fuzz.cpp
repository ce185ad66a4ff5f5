// Fuzzes the game's commands and the rules beneath them with scripts of menu and player steps,
// judged by a model of its own.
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

namespace {

using puzzle::FieldColour;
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

// The model: the game as this target reads its rules, kept beside the library's game and
// advanced step by step without calling the library.
struct Model {
    PuzzleState state;
    Round round = Round::Open;
};

// Stops the run on a broken expectation, showing the step, the library's game and the model's.
[[noreturn]] void Fail(const std::string& what, const Step& step, const puzzle::Game& actual,
                       const Model& model) {
    std::fprintf(stderr, "broken: %s\nafter %s(size=%d mode=\"%s\" r=%d c=%d, %zu draw bytes)\n",
                 what.c_str(), ActionName(step.action), step.size, step.mode.c_str(), step.r,
                 step.c, step.draws.size());
    DumpState("library", actual.state, actual.round);
    DumpState("model", model.state, model.round);
    std::abort();
}

bool ModelActive(const PuzzleState& model, int r, int c) {
    const int n = model.PuzzleSize;
    return 0 <= r && r < n && 0 <= c && c < n;
}

bool ModelExcluded(const PuzzleState& model) {
    return model.PuzzleSelection == puzzle::kExcluded;
}

bool ModelSolved(const PuzzleState& model) {
    return puzzletest::SolvedBy(model.Numbers, model.Sums, model.PuzzleSize, model.FieldColours,
                                ModelExcluded(model));
}

// What NewPuzzle must deal when its random source plays back `bytes`, each reduced into 0..k-1
// and 0 once they run out: n x n magnitudes Random(9) + 1 row-major, then n x n signs Random(2)
// row-major, 1 dropping the number. Returns the k of every draw, in order.
std::vector<int32_t> ModelDeal(PuzzleState& model, const std::vector<uint8_t>& bytes) {
    const int n = model.SizeOption;
    model.PuzzleSize = n;
    model.PuzzleSelection = model.SelectionOption;
    model.Sums = {};
    model.Counts = {};
    std::vector<int32_t> ks;
    auto draw = [&](int32_t k) {
        const size_t i = ks.size();
        ks.push_back(k);
        return i < bytes.size() ? bytes[i] % k : 0;
    };

    int32_t magnitude[kMaxSize][kMaxSize] = {};
    bool kept[kMaxSize][kMaxSize] = {};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            magnitude[r][c] = draw(9) + 1;
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            kept[r][c] = draw(2) == 0;
        }
    }

    // Rows and columns before the last: with at most one kept among their first n-1 numbers the
    // last is kept, with all of them kept it is dropped, else it stays as drawn.
    const int last = n - 1;
    // How many of the first `length` numbers of row k (kRowLines) or column k are kept.
    auto keptAmong = [&](int line, int k, int length) {
        int32_t count = 0;
        for (int i = 0; i < length; ++i) {
            count += (line == kRowLines ? kept[k][i] : kept[i][k]) ? 1 : 0;
        }
        return count;
    };
    auto settle = [last](int32_t count, bool drawn) {
        return count <= 1 || (count != last && drawn);
    };
    for (int k = 0; k < last; ++k) {
        const int32_t row = keptAmong(kRowLines, k, last);
        const int32_t column = keptAmong(kColumnLines, k, last);
        model.Counts[kRowLines][k] = row;
        model.Counts[kColumnLines][k] = column;
        kept[k][last] = settle(row, kept[k][last]);
        kept[last][k] = settle(column, kept[last][k]);
    }

    // The corner: kept when the last column or the last row (each counted with the corner as
    // drawn) keeps nothing, else dropped when either keeps everything.
    const int32_t lastColumn = keptAmong(kColumnLines, last, n);
    const int32_t lastRow = keptAmong(kRowLines, last, n);
    model.Counts[kRowLines][last] = lastColumn;
    model.Counts[kColumnLines][last] = lastRow;
    if (lastColumn == 0 || lastRow == 0) {
        kept[last][last] = true;
    } else if (lastColumn == n || lastRow == n) {
        kept[last][last] = false;
    }

    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            model.Numbers[r][c] = kept[r][c] ? magnitude[r][c] : -magnitude[r][c];
            model.FieldColours[r][c] = FieldColour::White;
            model.Sums[kRowLines][r] += kept[r][c] ? magnitude[r][c] : 0;
            model.Sums[kColumnLines][c] += kept[r][c] ? magnitude[r][c] : 0;
        }
    }
    return ks;
}

void ModelToggle(PuzzleState& model, int r, int c) {
    if (ModelActive(model, r, c)) {
        FieldColour& colour = model.FieldColours[r][c];
        colour = colour == FieldColour::White ? puzzletest::MarkOf(ModelExcluded(model))
                                              : FieldColour::White;
    }
}

// The hidden choice as marks, over the puzzle's own fields only.
void ModelReveal(PuzzleState& model) {
    const puzzle::Grid<FieldColour> solution = puzzletest::SolutionMarks(model);
    for (int r = 0; r < model.PuzzleSize; ++r) {
        for (int c = 0; c < model.PuzzleSize; ++c) {
            model.FieldColours[r][c] = solution[r][c];
        }
    }
}

bool ModelSetsSize(PuzzleState& model, int32_t size) {
    const bool valid = size >= 4 && size <= 6;
    if (valid) {
        model.SizeOption = size;
    }
    return valid;
}

bool ModelSetsMode(PuzzleState& model, const std::string& mode) {
    const bool valid = mode == "excluded" || mode == "included";
    if (valid) {
        model.SelectionOption = mode;
    }
    return valid;
}

std::string At(const char* what, int i, int j) {
    return std::string(what) + "[" + std::to_string(i) + "][" + std::to_string(j) + "]";
}

// The first field in which the library's state differs from the model's, or an empty string.
std::string Difference(const PuzzleState& actual, const PuzzleState& model) {
    if (actual.SizeOption != model.SizeOption) {
        return "SizeOption";
    }
    if (actual.SelectionOption != model.SelectionOption) {
        return "SelectionOption";
    }
    if (actual.PuzzleSize != model.PuzzleSize) {
        return "PuzzleSize";
    }
    if (actual.PuzzleSelection != model.PuzzleSelection) {
        return "PuzzleSelection";
    }
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            if (actual.Numbers[r][c] != model.Numbers[r][c]) {
                return At("Numbers", r, c);
            }
            if (actual.FieldColours[r][c] != model.FieldColours[r][c]) {
                return At("FieldColours", r, c);
            }
        }
    }
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            if (actual.Sums[line][k] != model.Sums[line][k]) {
                return At("Sums", line, k);
            }
            if (actual.Counts[line][k] != model.Counts[line][k]) {
                return At("Counts", line, k);
            }
        }
    }
    return {};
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
    Model model;
    PuzzleState& state = game.state;
    while (input.remaining_bytes() > 0) {
        Step step;
        step.action = input.ConsumeEnum<Action>();
        auto require = [&](bool ok, const char* what) {
            if (!ok) {
                Fail(what, step, game, model);
            }
        };
        switch (step.action) {
            case Action::SetSize: {
                step.size = input.ConsumeBool() ? input.ConsumeIntegral<int32_t>()
                                                : input.ConsumeIntegralInRange<int32_t>(2, 8);
                const bool accepted = puzzle::ChooseSize(game, step.size);
                require(accepted == ModelSetsSize(model.state, step.size),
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
                require(accepted == ModelSetsMode(model.state, step.mode),
                        "ChooseMode accepts exactly \"excluded\" and \"included\"");
                break;
            }
            case Action::New: {
                step.draws = input.ConsumeBytes<uint8_t>(
                    input.ConsumeIntegralInRange<size_t>(0, kMaxDealBytes));
                BytesRandom random(step.draws);
                puzzle::New(game, random);
                model.round = Round::Open;
                require(random.Ks() == ModelDeal(model.state, step.draws),
                        "New draws n x n times Random(9), then n x n times Random(2)");
                if (const std::string violation = puzzletest::DealViolation(state);
                    !violation.empty()) {
                    Fail("a deal's guarantee: " + violation, step, game, model);
                }
                require(!ModelSolved(model.state), "a fresh deal is not already solved");
                break;
            }
            case Action::Toggle:
                step.r = ConsumeIndex(input);
                step.c = ConsumeIndex(input);
                puzzle::Toggle(game, step.r, step.c);
                ModelToggle(model.state, step.r, step.c);
                break;
            case Action::Check: {
                // Only an Open round is judged, once.
                std::optional<bool> verdict;
                if (model.round == Round::Open) {
                    verdict = ModelSolved(model.state);
                    model.round = *verdict ? Round::Solved : Round::Failed;
                }
                require(puzzle::Done(game) == verdict,
                        "Done judges an Open round by its sums, and no other round");
                break;
            }
            case Action::Reveal: {
                const bool allowed = model.round == Round::Failed;
                if (allowed) {
                    ModelReveal(model.state);
                }
                require(puzzle::Show(game) == allowed, "Show runs in a Failed round only");
                break;
            }
        }
        if (const std::string difference = Difference(state, model.state); !difference.empty()) {
            Fail("the state differs from the model in " + difference, step, game, model);
        }
        require(game.round == model.round, "the round is where the model has it");
        // The check is judged on every state the script reaches, not only where Done asks.
        require(puzzle::CheckSolution(state) == ModelSolved(model.state),
                "CheckSolution agrees with the kept numbers' sums");
    }
    return 0;
}
