// The window's message box: the toolkit's standard information box, one for the window's life.
#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace ui {

// The information box of `window`, with one OK button, showing `caption` and `text`. It is made
// the first time and shown again for every message after: Qt 6.4 keeps some 2 kB of every
// message box it has made until the program ends, so a box a round would grow the game without
// end. Each line of the text stays unbroken while it fits in half the screen's width, where
// Qt's own limit would wrap a line of some 430 pixels.
QMessageBox& InformationBox(QWidget& window, const QString& caption, const QString& text);

}  // namespace ui
