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

// The fill of a field's square for its mark.
inline QColor ToQColor(puzzle::FieldColour colour) {
    switch (colour) {
        case puzzle::FieldColour::Red:
            return {255, 0, 0};
        case puzzle::FieldColour::Lime:
            return {0, 255, 0};
        case puzzle::FieldColour::White:
            break;
    }
    return {255, 255, 255};
}

// A light palette for the client area, so that no theme puts light text on the cream memos or
// blue sums on a dark background.
QPalette GamePalette();

}  // namespace ui
