// The option setters of the puzzle state.
#include "puzzle/puzzle_state.h"

namespace puzzle {

bool SetSizeOption(PuzzleState& state, int32_t size) {
    if (size < kMinSize || size > kMaxSize) {
        return false;
    }
    state.SizeOption = size;
    return true;
}

bool SetSelectionOption(PuzzleState& state, std::string_view mode) {
    if (mode != kExcluded && mode != kIncluded) {
        return false;
    }
    state.SelectionOption = mode;
    return true;
}

}  // namespace puzzle
