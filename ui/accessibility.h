// What assistive technology sees of a static text: its name, and a press action on field numbers.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace ui {

// Registers the accessibility factory for StaticText with Qt; safe to call more than once.
void InstallAccessibility();

}  // namespace ui
