// A stand-in for the shared deal check: numbers 1..9 and sums that the hidden solution meets.
#include "tests/puzzle/deal_guarantees.h"

#include <cstdlib>

namespace puzzletest {

std::string DealViolation(const puzzle::PuzzleState& state) {
    const int n = state.PuzzleSize;
    puzzle::LineValues kept{};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int32_t number = state.Numbers[r][c];
            if (std::abs(number) < 1 || std::abs(number) > 9) {
                return "a number outside 1..9";
            }
            if (number > 0) {
                kept[puzzle::kRowLines][r] += number;
                kept[puzzle::kColumnLines][c] += number;
            }
        }
    }
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < n; ++k) {
            if (kept[line][k] != state.Sums[line][k]) {
                return "a sum the hidden solution misses";
            }
        }
    }
    return {};
}

}  // namespace puzzletest
