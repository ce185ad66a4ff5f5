// The routes by which an input reaches the window, each sending a command as a player, a screen
// reader or the window system would.
#pragma once

#include <QMetaType>
#include <QString>

#include "ui/rules/commands.h"

class TfTG;

namespace uitest {

enum class Route {
    Click,         // the mouse, on a field or a button
    Key,           // Space on the focused Done
    Press,         // an assistive Press: a field, a button or a menu item
    ToggleAction,  // a field's assistive Toggle
    Menu,          // a menu item chosen with the mouse or the keyboard
    CloseBox,      // the window manager's close
};

// Sends `command` by `route`; a pair that no input makes stops the test program.
void Send(const TfTG& window, Route route, const ui::Command& command);

// How a test names a command or a route in its messages.
QString Name(const ui::Command& command);
QString Name(Route route);

// The menu item that chooses `command`, or an empty string.
QString MenuItem(const ui::Command& command);

}  // namespace uitest

Q_DECLARE_METATYPE(ui::Command)
Q_DECLARE_METATYPE(uitest::Route)
