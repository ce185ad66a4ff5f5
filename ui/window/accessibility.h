// What assistive technology sees of the window: fields as check boxes, only the shown parts of the
// client area, announcements, and buttons whose press keeps its turn.
#pragma once

namespace ui {

// Registers the accessibility factory for the window's components with Qt; safe
// to call more than once.
void InstallAccessibility();

}  // namespace ui
