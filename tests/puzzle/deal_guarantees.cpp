// The guarantees of a fresh deal, read off the finished puzzle alone, without the draws behind it,
// and what marks mean.
#include "tests/puzzle/deal_guarantees.h"

#include <cstdlib>

namespace puzzletest {

namespace {

using puzzle::kColumnLines;
using puzzle::kMaxSize;
using puzzle::kRowLines;
using puzzle::PuzzleState;

std::string LineName(int line, int k) {
    return (line == kRowLines ? "row " : "column ") + std::to_string(k);
}

std::string FieldName(int r, int c) {
    return "field " + std::to_string(r) + "," + std::to_string(c);
}

// Entry i of row k (line kRowLines) or of column k (kColumnLines).
int32_t Entry(const PuzzleState& state, int line, int k, int i) {
    return line == kRowLines ? state.Numbers[k][i] : state.Numbers[i][k];
}

// The positive entries among the first `length` of a line: how many, and what they add up to.
struct Positives {
    int32_t count = 0;
    int32_t sum = 0;
};

Positives PositivesIn(const PuzzleState& state, int line, int k, int32_t length) {
    Positives positives;
    for (int i = 0; i < length; ++i) {
        const int32_t entry = Entry(state, line, k, i);
        if (entry > 0) {
            ++positives.count;
            positives.sum += entry;
        }
    }
    return positives;
}

std::string FieldsViolation(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int32_t shown = std::abs(state.Numbers[r][c]);
            if (shown < 1 || shown > 9) {
                return FieldName(r, c) + " shows " + std::to_string(shown) + ", not 1..9";
            }
            if (state.FieldColours[r][c] != puzzle::FieldColour::White) {
                return FieldName(r, c) + " is not White";
            }
        }
    }
    return {};
}

// Sums are the positives' sums, and past the puzzle's size both sums and counters read 0.
std::string SumsViolation(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            const int32_t wanted = k < n ? PositivesIn(state, line, k, n).sum : 0;
            if (state.Sums[line][k] != wanted) {
                return LineName(line, k) + " has sum " + std::to_string(state.Sums[line][k]) +
                       ", its positives add up to " + std::to_string(wanted);
            }
            if (k >= n && state.Counts[line][k] != 0) {
                return LineName(line, k) + " lies outside the puzzle, yet its counter is " +
                       std::to_string(state.Counts[line][k]);
            }
        }
    }
    return {};
}

// A row or column before the last ends positive when at most one of its first n-1 numbers is,
// so it keeps something; it ends negative when all of them are, so it drops something.
std::string LineRuleViolation(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < n - 1; ++k) {
            const int32_t before = PositivesIn(state, line, k, n - 1).count;
            const bool lastKept = Entry(state, line, k, n - 1) > 0;
            auto what = [&] {
                return LineName(line, k) + " has " + std::to_string(before) +
                       " positives before its last number";
            };
            if (state.Counts[line][k] != before) {
                return what() + ", its counter says " + std::to_string(state.Counts[line][k]);
            }
            if (before <= 1 && !lastKept) {
                return what() + ", yet the last one is negative";
            }
            if (before == n - 1 && lastKept) {
                return what() + ", yet the last one is positive too";
            }
        }
    }
    return {};
}

// The corner settles the last row and column: it is positive when either of them has no other
// positive (unless the other has nothing but positives), and negative when either has nothing
// but positives besides it (unless the other has no positive besides it). When one line has no
// other positive and the other nothing but, the corner keeps the sign it drew.
std::string CornerViolation(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    const int last = n - 1;
    const int32_t column = PositivesIn(state, kColumnLines, last, last).count;
    const int32_t row = PositivesIn(state, kRowLines, last, last).count;
    const bool cornerKept = state.Numbers[last][last] > 0;
    auto what = [&] {
        return "the last column has " + std::to_string(column) + " and the last row " +
               std::to_string(row) + " positives besides the corner";
    };
    const bool oneEmpty = (column == 0 && row != last) || (row == 0 && column != last);
    const bool oneFull = (column == last && row != 0) || (row == last && column != 0);
    if (oneEmpty && !cornerKept) {
        return what() + ", yet the corner is negative";
    }
    if (oneFull && cornerKept) {
        return what() + ", yet the corner is positive";
    }
    // The last lines' counters hold their positives before the corner rule, when the corner still
    // had its drawn sign: the same 0 or 1 on top of each line's count besides the corner.
    const int32_t drawnColumn = state.Counts[kRowLines][last] - column;
    const int32_t drawnRow = state.Counts[kColumnLines][last] - row;
    if ((drawnColumn != 0 && drawnColumn != 1) || drawnRow != drawnColumn) {
        return what() + ", the counters say " + std::to_string(state.Counts[kRowLines][last]) +
               " and " + std::to_string(state.Counts[kColumnLines][last]);
    }
    return {};
}

// Whether the corner's sign is settled by the guarantees: forced either way, or, where one of the
// last lines has no other positive and the other nothing but, free to come out either way.
bool CornerSettled(int32_t column, int32_t row, int last) {
    const bool oneEmpty = (column == 0 && row != last) || (row == 0 && column != last);
    const bool oneFull = (column == last && row != 0) || (row == last && column != 0);
    const bool torn = (column == 0 && row == last) || (row == 0 && column == last);
    return oneEmpty || oneFull || torn;
}

}  // namespace

std::string DrawsViolation(const PuzzleState& state, const DealDraws& draws) {
    const int32_t n = state.PuzzleSize;
    const int last = n - 1;
    const auto kept = [&state](int r, int c) { return state.Numbers[r][c] > 0; };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (std::abs(state.Numbers[r][c]) != draws.magnitudes[r][c]) {
                return FieldName(r, c) + " shows " + std::to_string(std::abs(state.Numbers[r][c])) +
                       ", drew " + std::to_string(draws.magnitudes[r][c]);
            }
            // Only the last row and column settle signs; a line before the last is free when
            // it has neither at most one nor nothing but positives before its last number.
            bool free = r < last && c < last;
            if (r < last && c == last) {
                const int32_t before = PositivesIn(state, kRowLines, r, last).count;
                free = before >= 2 && before <= n - 2;
            } else if (r == last && c < last) {
                const int32_t before = PositivesIn(state, kColumnLines, c, last).count;
                free = before >= 2 && before <= n - 2;
            } else if (r == last && c == last) {
                free = !CornerSettled(PositivesIn(state, kColumnLines, last, last).count,
                                      PositivesIn(state, kRowLines, last, last).count, last);
            }
            if (free && kept(r, c) != draws.kept[r][c]) {
                return FieldName(r, c) + " has its sign changed, though no guarantee asks it";
            }
        }
    }
    const int32_t drawnCorner =
        state.Counts[kRowLines][last] - PositivesIn(state, kColumnLines, last, last).count;
    if (drawnCorner != (draws.kept[last][last] ? 1 : 0)) {
        return "the last lines' counters do not hold the corner's drawn sign";
    }
    return {};
}

std::string DealViolation(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    if (n != state.SizeOption || n < puzzle::kMinSize || n > kMaxSize) {
        return "the puzzle is " + std::to_string(n) + " x " + std::to_string(n) +
               ", the size option says " + std::to_string(state.SizeOption);
    }
    if (state.PuzzleSelection != state.SelectionOption) {
        return "the puzzle's mode \"" + state.PuzzleSelection + "\" is not the option's \"" +
               state.SelectionOption + "\"";
    }
    for (const auto check : {FieldsViolation, SumsViolation, LineRuleViolation, CornerViolation}) {
        std::string violation = check(state);
        if (!violation.empty()) {
            return violation;
        }
    }
    return {};
}

puzzle::FieldColour MarkOf(bool excluded) {
    return excluded ? puzzle::FieldColour::Red : puzzle::FieldColour::Lime;
}

bool Kept(puzzle::FieldColour colour, bool excluded) {
    return colour != (excluded ? puzzle::FieldColour::Red : puzzle::FieldColour::White);
}

bool SolvedBy(const puzzle::Grid<int32_t>& numbers, const puzzle::LineValues& sums, int n,
              const puzzle::Grid<puzzle::FieldColour>& marks, bool excluded) {
    puzzle::LineValues kept{};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (Kept(marks[r][c], excluded)) {
                kept[kRowLines][r] += std::abs(numbers[r][c]);
                kept[kColumnLines][c] += std::abs(numbers[r][c]);
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        if (kept[kRowLines][k] != sums[kRowLines][k] ||
            kept[kColumnLines][k] != sums[kColumnLines][k]) {
            return false;
        }
    }
    return true;
}

puzzle::Grid<puzzle::FieldColour> SolutionMarks(const PuzzleState& state) {
    const bool excluded = state.PuzzleSelection == puzzle::kExcluded;
    puzzle::Grid<puzzle::FieldColour> marks{};
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            // Excluded mode marks what the solution leaves out, included mode what it keeps.
            const bool kept = state.Numbers[r][c] > 0;
            marks[r][c] = kept == excluded ? puzzle::FieldColour::White : MarkOf(excluded);
        }
    }
    return marks;
}

const char* RoundName(puzzle::Round round) {
    switch (round) {
        case puzzle::Round::Open:
            return "Open";
        case puzzle::Round::Solved:
            return "Solved";
        case puzzle::Round::Failed:
            break;
    }
    return "Failed";
}

}  // namespace puzzletest
