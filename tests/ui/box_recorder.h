// Reads the window's message boxes in place of running them, so a test sees every box and none
// can wait for an answer.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class QLabel;
class TfTG;

namespace uitest {

// What one message box showed.
struct SeenBox {
    QString title;
    QString text;
    // The text of the label the box draws, and whether that label takes it as rich text (which
    // would swallow plain line breaks).
    QString shownText;
    bool shownAsRichText = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

// The one label of `box` that shows a text, as the player sees it; the program stops if there is
// not exactly one.
const QLabel& ShownTextLabel(const QMessageBox& box);

// Makes the window hand its boxes to the recorder, which reads each one and returns at once, as
// if it had been closed. A box that opens outside AnswerBoxes stops the test program: no step
// expected it.
void RecordBoxes(TfTG& window);

// The boxes one command opened.
struct Answered {
    QList<SeenBox> boxes;
};

// Runs `command` and returns the boxes it opened, in order.
Answered AnswerBoxes(const std::function<void()>& command);

}  // namespace uitest
