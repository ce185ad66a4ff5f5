// Toggling, checking and revealing marks, always in the puzzle's own highlight mode.
#include "puzzle/marks.h"

#include <cstdlib>

namespace puzzle {

namespace {

FieldColour MarkColour(const PuzzleState& state) {
    return state.PuzzleSelection == kExcluded ? FieldColour::Red : FieldColour::Lime;
}

}  // namespace

void ToggleField(PuzzleState& state, int r, int c) {
    // Tested before the grid is indexed: a 4 x 4 puzzle refuses column 4, though the array has a
    // slot there.
    if (!IsActive(state, r, c)) {
        return;
    }
    FieldColour& colour = state.FieldColours[r][c];
    colour = colour == FieldColour::White ? MarkColour(state) : FieldColour::White;
}

bool IsSelected(const PuzzleState& state, int r, int c) {
    const FieldColour colour = state.FieldColours[r][c];
    if (state.PuzzleSelection == kExcluded) {
        // Unmarked numbers count here, so a fresh, all-White deal starts with every number
        // selected; in the other mode it starts with none.
        return colour != FieldColour::Red;
    }
    return colour != FieldColour::White;
}

bool CheckSolution(const PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    LineValues userSums{};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (IsSelected(state, r, c)) {
                // The sign carries the hidden choice, not the player's: a kept -7 must add the 7
                // on screen.
                const int32_t shown = std::abs(state.Numbers[r][c]);
                userSums[kRowLines][r] += shown;
                userSums[kColumnLines][c] += shown;
            }
        }
    }
    bool solved = true;
    for (int line = kRowLines; line <= kColumnLines; ++line) {
        for (int k = 0; k < n; ++k) {
            solved = solved && userSums[line][k] == state.Sums[line][k];
        }
    }
    return solved;
}

void RevealSolution(PuzzleState& state) {
    const int32_t n = state.PuzzleSize;
    const bool excluded = state.PuzzleSelection == kExcluded;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const bool inSolution = state.Numbers[r][c] > 0;
            FieldColour colour = FieldColour::White;
            // Leaves selected exactly the positive numbers, the ones the target sums add up, so
            // CheckSolution then passes. With 3 and -7, "excluded" paints the -7 Red and leaves
            // the 3 White; "included" paints the 3 Lime and leaves the -7 White.
            if (excluded && !inSolution) {
                colour = FieldColour::Red;
            } else if (!excluded && inSolution) {
                colour = FieldColour::Lime;
            }
            state.FieldColours[r][c] = colour;
        }
    }
}

}  // namespace puzzle
