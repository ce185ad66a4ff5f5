// The dispatcher's one rule that goes by the clock: a command repeated within the repeat window is
// the same input delivered twice.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "ui/window/commands.h"

namespace ui {

// A screen reader may deliver one click on a field, a button or a menu item as two or three: its
// synthesised X clicks and the Press action, at most 23 ms after the one before in every run
// measured, in any order, and interleaved with the next thing pressed (Done pressed, New pressed,
// then Done's X click). A person repeats a click on the same thing 80 ms later at the soonest (the
// fastest double click). So a command that equals one that arrived less than kRepeatWindow
// before it is that input again and is dropped, whatever came in between and whatever the route:
// a button's press and its click, or a menu item's press and its trigger, are one command. The
// measure is from the same command's last arrival, dropped or not, so that a run of three takes
// one turn, not two.
class RepeatFilter final : public QObject {
    Q_OBJECT
  public:
    // 40 ms: clear of the repeats seen (23 ms at most) and of the fastest double click (80 ms).
    static constexpr std::chrono::milliseconds kRepeatWindow{40};

    // The time now, on a clock that never goes back.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit RepeatFilter(QObject* parent);

    // Tests and benchmarks put in a clock they control. Times taken on the clock before mean
    // nothing on the new one, so what arrived before is forgotten.
    void setClock(Clock clock) {
        clock_ = std::move(clock);
        recent_.clear();
    }

    // Whether `command`, arriving now, repeats one that arrived within the repeat window.
    bool isRepeat(const Command& command);

  private:
    Clock clock_;
    // The commands of the last repeat window, each with its last arrival.
    std::vector<std::pair<Command, std::chrono::steady_clock::time_point>> recent_;
};

}  // namespace ui
