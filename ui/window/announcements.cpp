// Putting the announcements together from the puzzle on screen.
#include "ui/window/announcements.h"

#include "ui/window/components.h"
#include "ui/window/texts.h"

namespace ui {

QString ShowOfferedMessage() {
    return DisplayText(texts::kShowOfferedAnnouncement);
}

QString RevealMessage(const puzzle::PuzzleState& state) {
    int marked = 0;
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            marked += state.FieldColours[r][c] != puzzle::FieldColour::White ? 1 : 0;
        }
    }
    // Every mark is in the puzzle's own mode, whose word is its mark word.
    return DisplayText(texts::kRevealAnnouncement)
        .arg(QString::number(marked), DisplayText(state.PuzzleSelection));
}

QString NewPuzzleMessage(const puzzle::PuzzleState& state) {
    return DisplayText(texts::kNewPuzzleAnnouncement)
        .arg(QString::number(state.PuzzleSize), DisplayText(state.PuzzleSelection));
}

}  // namespace ui
