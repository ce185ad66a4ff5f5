// SIGTERM (the session ending, a plain `kill`) ends the game as Puzzle > Exit does.
#pragma once

class QCoreApplication;

namespace ui {

// Makes SIGTERM quit the application's event loop once the loop runs. Until then SIGTERM keeps
// its default action and ends the process at once, wherever the start may be stuck (a session
// bus that never answers the accessibility bridge, say), since nothing would read the pipe; so
// does it without a pipe or a handler.
void QuitOnSigterm(QCoreApplication& app);

}  // namespace ui
