// The puzzle generator: numbers, hidden signs, the line rules and the target sums.
#include "puzzle/generator.h"

#include <cassert>
#include <cstdlib>

namespace puzzle {

namespace {

int32_t Positive(int32_t x) {
    return std::abs(x);
}
int32_t Negative(int32_t x) {
    return -std::abs(x);
}

// The last number of a row or column before the last line, given how many of the line's first
// n-1 numbers are positive. With none or one the last number joins the solution, so every line
// keeps something to add up. With all of them positive it is dropped: no line before the last is
// kept whole, so each asks the player to strike out at least one number. In between it keeps the
// sign it drew.
int32_t ApplyLineRule(int32_t count, int32_t n, int32_t last) {
    if (count == 0 || count == 1) {
        return Positive(last);
    }
    if (count == n - 1) {
        return Negative(last);
    }
    return last;
}

// Every active field gets a magnitude 1..9, row-major, and turns White; fields outside the
// puzzle keep what an earlier, larger one left.
void DrawNumbers(PuzzleState& state, RandomSource& random, int32_t n) {
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            state.Numbers[r][c] = random.Random(9) + 1;
            state.FieldColours[r][c] = FieldColour::White;
        }
    }
}

// The hidden choice, row-major after all the magnitudes: a drawn 1 leaves the number out.
void DrawSigns(PuzzleState& state, RandomSource& random, int32_t n) {
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (random.Random(2) == 1) {
                state.Numbers[r][c] = -state.Numbers[r][c];
            }
        }
    }
}

// Counts the positives among the first n-1 numbers of each row and column before the last, then
// settles each such line's last number from its count.
void ApplyLineRules(PuzzleState& state, int32_t n) {
    const int32_t last = n - 1;
    auto& numbers = state.Numbers;
    auto& counts = state.Counts;
    for (int r = 0; r < last; ++r) {
        for (int c = 0; c < last; ++c) {
            if (numbers[r][c] > 0) {
                ++counts[kRowLines][r];
                ++counts[kColumnLines][c];
            }
        }
    }
    for (int r = 0; r < last; ++r) {
        numbers[r][last] = ApplyLineRule(counts[kRowLines][r], n, numbers[r][last]);
    }
    for (int c = 0; c < last; ++c) {
        numbers[last][c] = ApplyLineRule(counts[kColumnLines][c], n, numbers[last][c]);
    }
}

// The corner is shared by the last row and the last column: it joins the solution when either
// would otherwise keep nothing, and drops out when either would be kept whole.
void ApplyCornerRule(PuzzleState& state, int32_t n) {
    const int32_t last = n - 1;
    auto& numbers = state.Numbers;
    auto& counts = state.Counts;
    // The last column's count sits in the row counters' free slot, the last row's in the column
    // counters'; both include the corner.
    for (int k = 0; k < n; ++k) {
        counts[kRowLines][last] += numbers[k][last] > 0 ? 1 : 0;
        counts[kColumnLines][last] += numbers[last][k] > 0 ? 1 : 0;
    }
    int32_t& corner = numbers[last][last];
    if (counts[kRowLines][last] == 0 || counts[kColumnLines][last] == 0) {
        corner = Positive(corner);
    } else if (counts[kRowLines][last] == n || counts[kColumnLines][last] == n) {
        corner = Negative(corner);
    }
}

// The target sums are taken from the final signs, so the hidden choice always solves the puzzle.
void TakeSums(PuzzleState& state, int32_t n) {
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (state.Numbers[r][c] > 0) {
                state.Sums[kRowLines][r] += state.Numbers[r][c];
                state.Sums[kColumnLines][c] += state.Numbers[r][c];
            }
        }
    }
}

}  // namespace

void NewPuzzle(PuzzleState& state, RandomSource& random) {
    assert(state.SizeOption >= kMinSize && state.SizeOption <= kMaxSize);
    state.PuzzleSize = state.SizeOption;
    state.PuzzleSelection = state.SelectionOption;
    const int32_t n = state.PuzzleSize;
    state.Sums = {};
    state.Counts = {};

    DrawNumbers(state, random, n);
    DrawSigns(state, random, n);
    ApplyLineRules(state, n);
    ApplyCornerRule(state, n);
    TakeSums(state, n);
}

}  // namespace puzzle
