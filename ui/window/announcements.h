// What a screen reader hears beside its focus: the messages, put together from the game value,
// and the announcer that speaks them when a screen reader can take them in.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

#include "puzzle/puzzle_state.h"

namespace ui {

// A field's accessible name with its place filled in, waiting for its number: the field reads it,
// and so does the toggle's message.
QString FieldNamePattern(int row, int column);
// After a toggle: the field's name, as its accessible name reads, and its mark word.
QString ToggleMessage(const puzzle::PuzzleState& state, int row, int column);
// After a wrong check: the solution is on offer.
QString ShowOfferedMessage();
// After Show: the solution is on screen, with how many fields it marks.
QString RevealMessage(const puzzle::PuzzleState& state);
// After New: the size and the mode of the puzzle dealt.
QString NewPuzzleMessage(const puzzle::PuzzleState& state);

// Speaks a message to a screen reader, whose focus is elsewhere: through Qt's announcement event
// where Qt has one (6.8 on), or else as a spot that paints nothing and takes no clicks, and that
// assistive technology hears appear with the message, the one such route an older Qt offers.
class Announcer final : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);

    // Nothing is announced before the window first appears: a screen reader reads it then. A
    // message made while the keyboard is on its way back from a menu that just closed is held
    // until the window has it again, and kAfterKeyboardReturns more: Orca drops the notifications
    // it still holds when the focus comes back after a burst of changes, as a new deal makes. A
    // held message is spoken kLongestHold after it was made at the latest, even if the keyboard
    // never comes back.
    void announce(const QString& message);

    // What the next command does to the message on show: it takes it away, as it no longer
    // describes what is on screen, and one still held with it. A toggle puts its own in its
    // place at once; the announcer then stays shown, and a screen reader hears the old message
    // go and the new one appear all the same.
    enum class Next { Replaces, Clears };
    void withdraw(Next next = Next::Clears);

    // How long a held message still waits once the keyboard is back. Orca takes in a burst of
    // events before it handles the first, and drops every notification it holds when it handles
    // a focus change with more than 50 behind it: a new deal's 50 to 72 changes take it some
    // 200 ms to take in, 400 ms on a busy machine, and the message comes after them. It is heard
    // after the focused button, whose name takes longer to say.
    static constexpr std::chrono::milliseconds kAfterKeyboardReturns{1000};
    // The longest a message is held, from when it was made: a menu gives the keyboard back within
    // a few milliseconds of its command, so twice kAfterKeyboardReturns leaves that wait whole.
    static constexpr std::chrono::milliseconds kLongestHold{2000};

  private:
    // The one place a message reaches assistive technology.
    void Speak(const QString& message);
    void SpeakHeld();
    void KeyboardMoved();

    std::optional<QString> held_;
    // A message left shown for the one that replaces it.
    bool replacing_ = false;
    QTimer afterKeyboard_;
    QTimer longestHold_;
};

}  // namespace ui
