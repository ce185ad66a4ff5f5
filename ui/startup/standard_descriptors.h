// Standard input, output and error kept open, so that no later file or connection takes them.
#pragma once

namespace ui {

// Reopens on /dev/null each of 0, 1 and 2 that the game was started without (`tallygrid 2>&-`).
// Otherwise the X connection could take descriptor 2, and Qt's next warning would be written into
// the X socket and hang the window.
void OpenStandardDescriptors();

}  // namespace ui
