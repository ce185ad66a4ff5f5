// The window's message box: the toolkit's standard information box, one for the window's life.
#pragma once

class QMessageBox;
class QScreen;
class QString;
class QWidget;

namespace ui {

// The information box of `window`, with one OK button, showing `caption` and `text`. It is made
// the first time and shown again for every message after: Qt 6.4 keeps some 2 kB of every
// message box it has made until the program ends, so a box a round would grow the game without
// end. Each line of the text stays unbroken while it fits in half the screen's width, where
// Qt's own limit would wrap a line of some 430 pixels.
QMessageBox& InformationBox(QWidget& window, const QString& caption, const QString& text);

// The widest Qt lets a message box on `screen` be, however wide its text asks to be: a text laid
// out wider runs past the box's edge. Qt offers no way to ask for it, so this is Qt's own rule
// (the same from Qt 6.4 to 6.8); ui_box_width_test holds it against the boxes Qt makes.
int WidestMessageBox(const QScreen& screen);

}  // namespace ui
