// The game's whole state: the menu options and the one puzzle on screen with the player's marks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace puzzle {

inline constexpr int32_t kMinSize = 4;
inline constexpr int32_t kMaxSize = 6;
inline constexpr int32_t kDefaultSize = 5;

// The highlight modes, compared exactly: "excluded" marks the numbers to drop (red),
// "included" marks the numbers to keep (green).
inline constexpr std::string_view kExcluded = "excluded";
inline constexpr std::string_view kIncluded = "included";

// The fill of a field's square; the only record of the player's marks.
enum class FieldColour { White, Red, Lime };

// Grids are kept at the largest size whatever the puzzle's size; index [row][column].
template <typename T>
using Grid = std::array<std::array<T, kMaxSize>, kMaxSize>;

// Per-line values: [0][r] belongs to row r, [1][c] to column c.
using LineValues = std::array<std::array<int32_t, kMaxSize>, 2>;
inline constexpr int kRowLines = 0;
inline constexpr int kColumnLines = 1;

struct PuzzleState {
    // Options picked in the menu; they take effect when the next puzzle is built.
    int32_t SizeOption = kDefaultSize;
    std::string SelectionOption{kExcluded};

    // The puzzle on screen, copied from the options by NewPuzzle.
    int32_t PuzzleSize = 0;
    std::string PuzzleSelection;
    // Magnitude 1..9 is the number shown; positive means it belongs to the hidden solution.
    // Entries outside the active n x n block are stale and never read.
    Grid<int32_t> Numbers{};
    LineValues Sums{};
    LineValues Counts{};  // the generator's working counters
    Grid<FieldColour> FieldColours{};

    friend bool operator==(const PuzzleState&, const PuzzleState&) = default;
};

// Whether (r, c) lies inside the puzzle on screen; only active fields are shown or computed.
constexpr bool IsActive(const PuzzleState& state, int r, int c) {
    return r >= 0 && c >= 0 && r < state.PuzzleSize && c < state.PuzzleSize;
}

// The option setters store a valid value and return true; any other value is refused and the
// option keeps its value. Neither touches the puzzle on screen.
bool SetSizeOption(PuzzleState& state, int32_t size);
bool SetSelectionOption(PuzzleState& state, std::string_view mode);

}  // namespace puzzle
