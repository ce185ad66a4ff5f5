// What a screen reader hears beside its focus: the messages' words, and the announcer that
// speaks them.
#pragma once

#include <QString>
#include <QWidget>

#include "ui/rules/interaction.h"

namespace ui {

// A field's accessible name with its place filled in, waiting for its number: the field reads it,
// and so does the toggle's message.
QString FieldNamePattern(int row, int column);
// The words of a message: after a toggle, the field's name as its accessible name reads and its
// mark word; after a wrong check, the offer of Show; after Show, how many fields the solution
// marks; after New, the size and the mode of the puzzle dealt.
QString MessageText(const Message& message);

// Speaks a message to a screen reader, whose focus is elsewhere: through Qt's announcement event
// where Qt has one (6.8 on), or else as a spot that paints nothing and takes no clicks, and that
// assistive technology hears appear with the message, the one such route an older Qt offers.
// When to speak is the window's rules' to say.
class Announcer final : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);

    // Every message appears anew, even one that repeats the last.
    void speak(const QString& message);

    // Takes the message on show away, as it no longer describes what is on screen. When a
    // toggle's message follows at once (`Next::Replaces`) the announcer stays shown, and a screen
    // reader hears the old message go and the new one appear all the same.
    enum class Next { Replaces, Clears };
    void withdraw(Next next = Next::Clears);

  private:
    // A message left shown for the one that replaces it.
    bool replacing_ = false;
};

}  // namespace ui
