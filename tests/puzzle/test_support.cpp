// ASCII fixtures and the scripted random source used across the puzzle tests.
#include "tests/puzzle/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace puzzle::testing {

namespace {

// Splits a fixture into rows of whitespace-separated words.
std::vector<std::vector<std::string>> SplitRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    // The stream needs a std::string of its own, as the fixture arrives as a view.
    std::istringstream lines{std::string(text)};
    std::string line;
    // Three slashes give four rows. Extra spaces do no harm, because the inner stream skips them,
    // but nothing between two slashes gives an empty row, which the check below reports.
    while (std::getline(lines, line, '/')) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;) {
            row.push_back(word);
        }
        rows.push_back(row);
    }
    // The width of each row is held against the number of rows, so the check runs only once all
    // rows are read. It records a failure but does not stop, and the rows are still returned.
    for (const auto& row : rows) {
        EXPECT_EQ(row.size(), rows.size()) << "fixture is not square: " << text;
    }
    return rows;
}

}  // namespace

std::vector<std::vector<int32_t>> ParseSigned(std::string_view text) {
    std::vector<std::vector<int32_t>> grid;
    for (const auto& words : SplitRows(text)) {
        std::vector<int32_t> row;
        for (const auto& word : words) {
            // An entry is exactly a sign and one digit, so "5" and "+10" are both refused.
            const bool signedWord = word.size() == 2 && (word[0] == '+' || word[0] == '-');
            EXPECT_TRUE(signedWord && word[1] >= '1' && word[1] <= '9')
                << "bad entry '" << word << "' in " << text;
            // An entry of the wrong shape counts as 0 once its failure is recorded, so the rest of
            // the fixture still gets parsed.
            const int32_t magnitude = signedWord ? word[1] - '0' : 0;
            row.push_back(word[0] == '-' ? -magnitude : magnitude);
        }
        grid.push_back(row);
    }
    return grid;
}

std::vector<std::vector<FieldColour>> ParseMarks(std::string_view text) {
    std::vector<std::vector<FieldColour>> grid;
    for (const auto& words : SplitRows(text)) {
        std::vector<FieldColour> row;
        for (const auto& word : words) {
            EXPECT_TRUE(word == "." || word == "R" || word == "L")
                << "bad mark '" << word << "' in " << text;
            // A bad mark has already failed the test above and is then treated as White.
            row.push_back(word == "R"   ? FieldColour::Red
                          : word == "L" ? FieldColour::Lime
                                        : FieldColour::White);
        }
        grid.push_back(row);
    }
    return grid;
}

LineValues SumsOfPositives(const std::vector<std::vector<int32_t>>& grid) {
    LineValues sums{};
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            // A positive entry counts twice, once for its row and once for its column. The row +5
            // -5 +2 -1 gives a row sum of 7 and adds 5 to column 0 and 2 to column 2. Lines beyond
            // the grid stay at 0.
            if (grid[r][c] > 0) {
                sums[kRowLines][r] += grid[r][c];
                sums[kColumnLines][c] += grid[r][c];
            }
        }
    }
    return sums;
}

PuzzleState MakePuzzle(std::string_view numbers, std::string_view mode) {
    const auto grid = ParseSigned(numbers);
    PuzzleState state;
    // Only the values of the puzzle on screen are set. SizeOption and SelectionOption keep their
    // defaults, so they may differ from the puzzle's own size and mode. The fixture must not be
    // larger than kMaxSize.
    state.PuzzleSize = static_cast<int32_t>(grid.size());
    state.PuzzleSelection = mode;
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            state.Numbers[r][c] = grid[r][c];
        }
    }
    state.Sums = SumsOfPositives(grid);
    return state;
}

void PaintMarks(PuzzleState& state, std::string_view marks) {
    const auto grid = ParseMarks(marks);
    EXPECT_EQ(static_cast<int32_t>(grid.size()), state.PuzzleSize) << marks;
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            // A '.' paints White over an earlier mark, so the fixture replaces the whole block and
            // does not add to it. Fields beyond the grid keep their colour.
            state.FieldColours[r][c] = grid[r][c];
        }
    }
}

std::vector<std::vector<int32_t>> ActiveNumbers(const PuzzleState& state) {
    std::vector<std::vector<int32_t>> grid(state.PuzzleSize);
    for (int r = 0; r < state.PuzzleSize; ++r) {
        // Copies just the first PuzzleSize entries of the row, which leaves out whatever the outer
        // columns hold.
        grid[r].assign(state.Numbers[r].begin(), state.Numbers[r].begin() + state.PuzzleSize);
    }
    return grid;
}

std::string FormatSigned(const std::vector<std::vector<int32_t>>& grid) {
    std::string text;
    for (const auto& row : grid) {
        text += "\n   ";
        for (const int32_t x : row) {
            // The sign is written separately, so the digits come from the absolute value. Rows
            // start on new lines where a fixture has slashes.
            text += x > 0 ? " +" : " -";
            text += std::to_string(std::abs(x));
        }
    }
    return text;
}

ScriptedRandom::ScriptedRandom(std::vector<Draw> draws) : draws_(draws.begin(), draws.end()) {}

ScriptedRandom ScriptedRandom::Dealing(const std::vector<std::vector<int32_t>>& grid) {
    std::vector<Draw> draws;
    for (const auto& row : grid) {
        for (const int32_t x : row) {
            // Random(9) yields 0 to 8 for the magnitudes 1 to 9, so both +3 and -3 are scripted as
            // 2. A 0 in the grid would be scripted as -1, which Random reports as out of range.
            draws.push_back({9, std::abs(x) - 1});
        }
    }
    // A second pass, because all signs are drawn after all magnitudes: a 4 x 4 grid takes 16 draws
    // of each kind.
    for (const auto& row : grid) {
        for (const int32_t x : row) {
            draws.push_back({2, x < 0 ? 1 : 0});
        }
    }
    return ScriptedRandom(draws);
}

int32_t ScriptedRandom::Random(int32_t k) {
    // Counted before any check, so the failure messages number the draws from 1.
    ++used_;
    if (draws_.empty()) {
        ADD_FAILURE() << "draw " << used_ << " (Random(" << k << ")) after the script ran out";
        // 0 is in range for any positive k, so the caller can carry on after the failure.
        return 0;
    }
    const Draw draw = draws_.front();
    // Removed even if a check below fails, which keeps later draws in step with the script.
    draws_.pop_front();
    EXPECT_EQ(k, draw.k) << "draw " << used_ << " asked for another range than scripted";
    // Tested against the k asked for, not the scripted one, so a caller with the wrong range still
    // never gets a value outside it.
    if (draw.value < 0 || draw.value >= k) {
        ADD_FAILURE() << "draw " << used_ << ": scripted value " << draw.value
                      << " is out of range for Random(" << k << ")";
        return 0;
    }
    return draw.value;
}

}  // namespace puzzle::testing
