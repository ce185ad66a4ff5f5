// SIGTERM (the session ending, a plain `kill`) ends the game as Puzzle > Exit does.
#pragma once

class QCoreApplication;

namespace ui {

// Makes SIGTERM quit the application's event loop; without a pipe or a handler, SIGTERM keeps
// its default action.
void QuitOnSigterm(QCoreApplication& app);

}  // namespace ui
