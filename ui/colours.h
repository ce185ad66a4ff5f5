// The game's fixed display colours, the same under every desktop theme.
#pragma once

#include <QColor>
#include <QPalette>

#include "puzzle/puzzle_state.h"

namespace ui {

inline const QColor kCream{255, 251, 240};
inline const QColor kSumBlue{0, 0, 255};
inline const QColor kNumberBlack{0, 0, 0};
inline const QColor kOutline{0, 0, 0};

inline QColor ToQColor(puzzle::FieldColour colour) {
    const puzzle::Rgb rgb = puzzle::ToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

// A light palette for the client area, so that no theme puts light text on the cream memos or
// blue sums on a dark background.
QPalette GamePalette();

}  // namespace ui
