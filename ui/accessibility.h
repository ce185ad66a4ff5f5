// What assistive technology sees of the window: fields as check boxes, only the shown parts of the
// client area, announcements, and menu items whose press answers at once.
#pragma once

namespace ui {

// Registers the accessibility factory for the window's components and menu items with Qt; safe
// to call more than once.
void InstallAccessibility();

}  // namespace ui
