// The texts that are put together from pieces.
#include "ui/window/texts.h"

#include "puzzle/puzzle_state.h"

namespace texts {

// Only an exact match with puzzle::kExcluded picks the excluded wording; a mode that is anything
// else gets the included one.
std::string HelpText(std::string_view mode) {
    const bool excluded = mode == puzzle::kExcluded;
    std::string text = "TallyGrid help:\r\n\r\n";
    text += excluded ? "Click a number, that you want to exclude from the selection; the "
                       "corresponding field will be highlighted in red"
                     : "Click a number, that you want to include into the selection; the "
                       "corresponding field will be highlighted in green";
    text += " (to unselect it, click it again). ";
    // Must agree with the choice above: in excluded mode the red fields are left out and the white
    // ones summed, otherwise the green ones are summed.
    text += excluded ? "The not selected numbers (white fields) will be used to calculate the row "
                       "and column sums.\r\n\r\n"
                     : "The selected numbers (green fields) will be used to calculate the row and "
                       "column sums.\r\n\r\n";
    // The button's caption is spelled out here, so a change to kDone has to be repeated in this
    // sentence.
    text +=
        "When you have selected all your numbers, push the \"Done\" button to check your "
        "solution.";
    return text;
}

std::string LicenceText() {
    std::string text = "The puzzle type of this game was found on the \"Puzzle Atelier\" website (";
    // The address comes from the build's setting; its brackets sit in the pieces before and after.
    text += kPuzzleWebsiteUrl;
    text += "), where it goes by the name \"Tally Grid\". ";
    text +=
        "Who invented it is not known to us; it may be the site's authors or an older "
        "puzzle tradition. ";
    text +=
        "The program itself is free software under the MIT licence; the puzzle idea may be "
        "subject to the conditions of whoever owns it, so please respect them.";
    return text;
}

std::string AboutText(std::string_view version) {
    std::string text = "Logic game: Tally Grid.\r\n";
    text +=
        "Find the numbers that added per row resp. column equal a given row/column sum.\r\n\r\n";
    text += "Version ";
    text += version;
    text += ", \u00a9 2026 The Tally Grid developers.\r\n";
    // Repeats the wording of kMenuCopyright, the Help menu's item, as a separate literal, so the
    // two must be changed together.
    text += "See also: Source and copyright.";
    return text;
}

}  // namespace texts
