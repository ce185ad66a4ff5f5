// Where every component of the window sits, in client pixels; the window and its tests read it.
#pragma once

namespace layout {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct Point {
    int x;
    int y;
};

// The client area below the menu bar, and where the window's frame opens on the screen.
inline constexpr int kClientWidth = 862;
inline constexpr int kClientHeight = 635;
inline constexpr Point kWindowPosition{292, 25};

inline constexpr int kDefaultFontHeight = 17;
inline constexpr int kTitleFontHeight = 20;
inline constexpr int kNumberFontHeight = 25;

inline constexpr Rect kTitle{249, 10, 406, 30};
inline constexpr Rect kRules{6, 51, 850, 153};
inline constexpr Rect kHelp{440, 272, 416, 245};
inline constexpr Rect kDone{762, 560, 94, 31};
inline constexpr Rect kShow{762, 601, 94, 31};

// The grid: squares that touch, from (56, 272); each number label covers the middle 40 pixels
// of its square's height, leaving a 10-pixel band above and below that belongs to the square.
inline constexpr int kGridLeft = 56;
inline constexpr int kGridTop = 272;
inline constexpr int kCell = 60;
inline constexpr int kLabelInset = 10;
inline constexpr int kLabelHeight = 40;
inline constexpr int kColumnSumTop = 224;
inline constexpr int kRowSumLeft = 6;
inline constexpr int kRowSumWidth = 40;

constexpr Rect SquareRect(int row, int column) {
    return {kGridLeft + kCell * column, kGridTop + kCell * row, kCell, kCell};
}

constexpr Rect NumberRect(int row, int column) {
    return {kGridLeft + kCell * column, kGridTop + kLabelInset + kCell * row, kCell, kLabelHeight};
}

// line 0 is the row sums at the left of the grid, line 1 the column sums above it.
constexpr Rect SumRect(int line, int k) {
    return line == 0
               ? Rect{kRowSumLeft, kGridTop + kLabelInset + kCell * k, kRowSumWidth, kLabelHeight}
               : Rect{kGridLeft + kCell * k, kColumnSumTop, kCell, kLabelHeight};
}

}  // namespace layout
