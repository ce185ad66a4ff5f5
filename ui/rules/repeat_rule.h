// The one rule that goes by the clock: a command repeated within the repeat window is the same
// input delivered twice.
#pragma once

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "ui/rules/commands.h"

namespace ui {

// When an input happened. Every input has its arrival, on a clock that never goes back. A mouse
// click or a key also has the time the platform stamped on its event, on the platform's own clock
// (the X server's milliseconds), which a stalled game does not delay. The two clocks are not
// compared with each other: two stamped inputs are judged by their stamps, and any pair with an
// unstamped one (an assistive press, a menu item, the window system's close) by arrival, as
// both halves of one assistive click reach the game by the same queue.
struct InputTime {
    using Point = std::chrono::steady_clock::time_point;
    Point arrived;
    std::optional<std::chrono::milliseconds> stamped;

    bool operator==(const InputTime&) const = default;
};

// A screen reader may deliver one click on a field, a button or a menu item as two or three: its
// synthesised X clicks and the Press action, at most 23 ms after the one before in every run
// measured, in any order, and interleaved with the next thing pressed (Done pressed, New pressed,
// then Done's X click). A person repeats a click on the same thing 80 ms later at the soonest (the
// fastest double click). So a command that equals one made less than kRepeatWindow before it is
// that input again and is dropped, whatever came in between and whatever the route: a button's
// press and its click, or a menu item's press and its trigger, are one command. The measure is
// from the same command's last input, dropped or not, so that a run of three takes one turn, not
// two.
class RepeatRule {
  public:
    // 40 ms: clear of the repeats seen (23 ms at most) and of the fastest double click (80 ms).
    static constexpr std::chrono::milliseconds kRepeatWindow{40};

    // Whether `command`, made at `time`, repeats one made within the repeat window.
    bool isRepeat(const Command& command, const InputTime& time);

  private:
    // The commands of the last repeat window, each with its last input.
    std::vector<std::pair<Command, InputTime>> recent_;
};

}  // namespace ui
