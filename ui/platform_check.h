// Whether the platform Qt is about to start can reach a display, asked before Qt is started.
#pragma once

namespace ui {

// False only when every platform that may be tried needs a desktop session and finds none; the
// offscreen, framebuffer and other platforms start without one, and a name Qt does not know is
// left to Qt to report. A choice may list fallbacks ("wayland;xcb") and carry options after ':'.
bool HasDisplay(int argc, char** argv);

}  // namespace ui
