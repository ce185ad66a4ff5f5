// Every fixed text the game shows, in one place. A CR LF pair is a line break.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/puzzle_state.h"

namespace texts {

inline constexpr std::string_view kWindowCaption = "Tally Grid";
inline constexpr std::string_view kTitle = "Logic game: Tally Grid.";
inline constexpr std::string_view kFieldLayoutCaption = "1";

inline constexpr std::string_view kRules =
    "Tally Grid rules:\r\n"
    "\r\n"
    "1. Highlight some fields of the grid, in order to include them into resp. exclude them from "
    "the selection.\r\n"
    "\r\n"
    "2. The sum of all selected numbers in a row or column must be equal to the corresponding row "
    "resp. column numbers, shown at the left resp. top of the grid.";

inline constexpr std::string_view kDone = "Done";
inline constexpr std::string_view kShow = "Show";

inline constexpr std::string_view kMenuPuzzle = "Puzzle";
inline constexpr std::string_view kMenuNew = "New";
inline constexpr std::string_view kMenuExit = "Exit";
inline constexpr std::string_view kMenuOptions = "Options";
inline constexpr std::string_view kMenuSize = "Puzzle size";
inline constexpr std::string_view kMenuSize4 = "4 x 4";
inline constexpr std::string_view kMenuSize5 = "5 x 5";
inline constexpr std::string_view kMenuSize6 = "6 x 6";
inline constexpr std::string_view kMenuSelection = "Number selection";
inline constexpr std::string_view kMenuExcluded = "Highlight excluded numbers";
inline constexpr std::string_view kMenuIncluded = "Highlight included numbers";
inline constexpr std::string_view kMenuHelp = "Help";
inline constexpr std::string_view kMenuCopyright = "Source and copyright";
inline constexpr std::string_view kMenuWebsite = "\"Puzzle Atelier\" website";
inline constexpr std::string_view kMenuAbout = "About";

inline constexpr std::string_view kBoxCaption = "Tally Grid";
inline constexpr std::string_view kSolved = "You have successfully solved this Tally Grid puzzle!";
inline constexpr std::string_view kNotSolved =
    "Sorry. Your numbers are no valid solution of this Tally Grid puzzle !";

// The puzzle website's index of puzzles, opened by the Help menu: the build's
// TALLYGRID_WEBSITE_URL setting.
inline constexpr std::string_view kPuzzleWebsiteUrl = TALLYGRID_WEBSITE_URL;

// What assistive technology says of a field and a sum; %1, %2 ... are filled in, rows and
// columns counted from 1 as a person says them. A field's mark is its checked state, so its name
// never goes stale; the description gives the sums its row and column must reach. A toggle is
// announced as the field's name and one of the mark words.
inline constexpr std::string_view kFieldName = "Row %1, column %2: %3";
inline constexpr std::string_view kFieldDescription = "Row sum %1, column sum %2";
inline constexpr std::string_view kToggleAnnouncement = "%1, %2";
inline constexpr std::string_view kMarkedRed = "excluded";
inline constexpr std::string_view kMarkedLime = "included";
inline constexpr std::string_view kUnmarked = "unmarked";
// What a screen reader is told of a change its focus does not show: Show on offer after a wrong
// check, the solution shown (%1 the fields it marks, %2 their mark word), and a new deal (%1 the
// size, %2 the mode's word).
inline constexpr std::string_view kShowOfferedAnnouncement =
    "Not solved. Show is now available to reveal the solution";
inline constexpr std::string_view kRevealAnnouncement = "Solution shown: %1 fields %2";
inline constexpr std::string_view kNewPuzzleAnnouncement =
    "New %1 x %1 puzzle, highlight %2 numbers";
inline constexpr std::string_view kRowSumName = "Row %1 sum: %2";
inline constexpr std::string_view kColumnSumName = "Column %1 sum: %2";

// The mark word of a field's colour.
constexpr std::string_view MarkWord(puzzle::FieldColour colour) {
    switch (colour) {
        case puzzle::FieldColour::Red:
            return kMarkedRed;
        case puzzle::FieldColour::Lime:
            return kMarkedLime;
        case puzzle::FieldColour::White:
            break;
    }
    return kUnmarked;
}

inline constexpr std::string_view kLicenceCaption = "TallyGrid licence";
inline constexpr std::string_view kAboutCaption = "About \"TallyGrid\"";

// The help memo's text for a highlight mode ("excluded" or "included").
std::string HelpText(std::string_view mode);

// The Source and copyright box's text.
std::string LicenceText();

// The About box's text, carrying the program's version.
std::string AboutText(std::string_view version);

}  // namespace texts
