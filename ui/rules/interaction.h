// The window's rules as a plain value: which command runs and when, the window's lifecycle, and
// what a screen reader is to hear and when. The window turns each Qt event into an input and
// carries out the effects that a step returns.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "puzzle/game.h"
#include "puzzle/random_source.h"
#include "ui/rules/commands.h"
#include "ui/rules/repeat_rule.h"

namespace ui {

// What a screen reader hears besides its focus, as plain values; the window words them.
namespace message {
struct Toggled {
    int row = 0;
    int column = 0;
    int32_t number = 0;
    puzzle::FieldColour mark = puzzle::FieldColour::White;
    bool operator==(const Toggled&) const = default;
};
struct ShowOffered {
    bool operator==(const ShowOffered&) const = default;
};
// How many fields the solution marks, in the puzzle's mode.
struct Revealed {
    int marked = 0;
    std::string_view mode;
    bool operator==(const Revealed&) const = default;
};
struct Dealt {
    int32_t size = 0;
    std::string_view mode;
    bool operator==(const Dealt&) const = default;
};
}  // namespace message
using Message =
    std::variant<message::Toggled, message::ShowOffered, message::Revealed, message::Dealt>;

// The game's message boxes.
enum class Box { Solved, NotSolved, Licence, About };

// What the window is to do, in the order given.
namespace effect {
// Set the components from the game value.
struct Render {
    bool operator==(const Render&) const = default;
};
// Set Show alone from the game value, ahead of the rest of a render: a verdict makes it available
// while Done, and with it the keyboard focus, waits for the keyboard to come back.
struct RenderShow {
    bool operator==(const RenderShow&) const = default;
};
// Take the message on show away; `replaced` when the next one follows at once.
struct Withdraw {
    bool replaced = false;
    bool operator==(const Withdraw&) const = default;
};
struct Speak {
    Message message;
    bool operator==(const Speak&) const = default;
};
// Give Done the keyboard: it is the one tab stop, and a new round gives it back.
struct FocusDone {
    bool operator==(const FocusDone&) const = default;
};
// Open the box and hand in BoxClosed once it has closed.
struct OpenBox {
    Box box;
    bool operator==(const OpenBox&) const = default;
};
// Ask for the keyboard back after a box.
struct TakeKeyboard {
    bool operator==(const TakeKeyboard&) const = default;
};
struct OpenWebsite {
    bool operator==(const OpenWebsite&) const = default;
};
// Close the window; from inside the close event, accept it.
struct Close {
    bool operator==(const Close&) const = default;
};
// Hand in Turn from the event loop, once the caller has been answered.
struct Post {
    bool operator==(const Post&) const = default;
};
// Arm the one timer for this moment, `in` from the input's arrival, or stop it; it hands in
// Deadline. It comes before a box opens or the window closes, which run the event loop again.
struct ArmTimer {
    std::optional<InputTime::Point> at;
    std::chrono::steady_clock::duration in{};
    bool operator==(const ArmTimer&) const = default;
};
}  // namespace effect
using Effect = std::variant<effect::Render, effect::RenderShow, effect::Withdraw, effect::Speak,
                            effect::FocusDone, effect::OpenBox, effect::TakeKeyboard,
                            effect::OpenWebsite, effect::Close, effect::Post, effect::ArmTimer>;
using Effects = std::vector<Effect>;

// What the window reports of the keyboard and itself with every input.
struct Surroundings {
    bool shown = false;
    // The window is the active one ...
    bool active = false;
    // ... and its own keyboard focus is in it, not in a menu or a box.
    bool focused = false;
};

namespace input {
// Whether whoever hands a command on may wait for it to run, box and all: a mouse click or a key
// may; an assistive press must be answered at once, and a menu item may be one.
enum class Caller { MayWait, MustNotWait };
struct Press {
    Command command;
    Caller caller = Caller::MayWait;
};
// The turn that a Post asked for.
struct Turn {};
struct BoxClosed {};
// The window system asks the window to close (its close box, a signal, the session ending).
struct CloseRequested {};
// The keyboard moved between the program's windows.
struct KeyboardMoved {};
// The timer that ArmTimer armed fired.
struct Deadline {};
}  // namespace input
using Event = std::variant<input::Press, input::Turn, input::BoxClosed, input::CloseRequested,
                           input::KeyboardMoved, input::Deadline>;

struct Input {
    Event event;
    InputTime time;
    Surroundings around;
};

// The window's life: taking commands; a box open, which takes none; the box closed and the
// keyboard on its way back, while the rest of the box's command and anything new waits; Exit
// run and the window told to close; closed, which takes nothing more.
enum class Lifecycle { Running, BoxOpen, Returning, Closing, Closed };

class Interaction {
  public:
    // How long a message held for the keyboard's return from a menu still waits once the
    // keyboard is back. Orca takes in a burst of events before it handles the first, and drops
    // every notification it holds when it handles a focus change with more than 50 behind it: a
    // new deal's 50 to 72 changes take it some 200 ms to take in, 400 ms on a busy machine, and
    // the message comes after them. It is heard after the focused button, whose name takes
    // longer to say.
    static constexpr std::chrono::milliseconds kAfterKeyboardReturns{1000};
    // The longest a message is held, from when it was made: a menu gives the keyboard back within
    // a few milliseconds of its command, so twice kAfterKeyboardReturns leaves that wait whole.
    static constexpr std::chrono::milliseconds kLongestHold{2000};
    // The longest the rest of a box's command waits for the keyboard to come back: a window
    // manager, or the X server without one, hands it back within milliseconds.
    static constexpr std::chrono::milliseconds kLongestReturn{500};

    // One input at its time, against the game value beside it and its source of deals.
    Effects step(const Input& input, puzzle::Game& game, puzzle::RandomSource& random);

    Lifecycle lifecycle() const { return lifecycle_; }
    // Whether no command waits or runs.
    bool idle() const {
        return waiting_.empty() && !posted_ && lifecycle_ != Lifecycle::BoxOpen &&
               lifecycle_ != Lifecycle::Returning;
    }
    // How many commands have arrived so far, run or dropped.
    int arrived() const { return arrived_; }
    // Tests watch which commands run, in their order.
    void setWatcher(std::function<void(const Command&)> watcher) { watcher_ = std::move(watcher); }

  private:
    void Arrive(const input::Press& press, const InputTime& time);
    void RunWaiting();
    void Apply(const Command& command);
    void Apply(command::New);
    void Apply(command::Toggle toggle);
    void Apply(command::Done);
    void Apply(command::Show);
    void Apply(command::ChooseSize choice);
    void Apply(command::ChooseMode choice);
    void Apply(command::Copyright);
    void Apply(command::Website);
    void Apply(command::About);
    void Apply(command::Exit);
    void Open(Box box);
    void FinishBox();
    void KeyboardMoved();
    void Announce(const Message& message);
    void Forget();
    void DeadlinesPassed();
    std::optional<InputTime::Point> Nearest() const;

    Lifecycle lifecycle_ = Lifecycle::Running;
    RepeatRule repeats_;
    std::deque<Command> waiting_;
    // A Turn has been asked for and not yet come.
    bool posted_ = false;
    int arrived_ = 0;
    std::function<void(const Command&)> watcher_;
    // The verdict whose box is open: its render, and the offer of Show, come once it has closed.
    std::optional<bool> verdict_;
    bool activeBeforeBox_ = false;
    std::optional<InputTime::Point> returnBy_;

    // A message held for the keyboard's return, and when it is to be spoken at the latest.
    std::optional<Message> held_;
    std::optional<InputTime::Point> holdUntil_;
    std::optional<InputTime::Point> speakAt_;
    std::optional<InputTime::Point> armed_;

    // The step under way: its input and the effects gathered.
    const Input* input_ = nullptr;
    puzzle::Game* game_ = nullptr;
    puzzle::RandomSource* random_ = nullptr;
    Effects* effects_ = nullptr;
};

}  // namespace ui
