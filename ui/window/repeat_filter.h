// Tells a repeated click, as a screen reader delivers one click, from a person's next one.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace ui {

// A screen reader's one click on a field, a button or a menu item can land as two or three: its
// synthesised mouse clicks and its Press action, each at most about 25 ms after the one before. A
// person clicks the same thing again 80 ms later at the soonest. So a click on what was clicked
// last, sooner than kRepeatWindow after that click, is the same click again and is dropped; the
// measure is from the click before, dropped or not, so that a run of three takes one turn, not
// two.
class RepeatFilter final : public QObject {
    Q_OBJECT
  public:
    // 40 ms: clear of the repeats seen (23 ms at most) and of the fastest double click (80 ms).
    static constexpr std::chrono::milliseconds kRepeatWindow{40};

    // The time now, on a clock that never goes back.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit RepeatFilter(QObject* parent);

    // Tests and benchmarks put in a clock they control. Times taken on the clock before mean
    // nothing on the new one, so the last click is forgotten.
    void setClock(Clock clock) {
        clock_ = std::move(clock);
        lastField_ = nullptr;
    }

    // Whether a click on `field` now is a new click rather than a repeat of the last one.
    bool admit(const QObject* field);

  private:
    Clock clock_;
    const QObject* lastField_ = nullptr;
    std::chrono::steady_clock::time_point lastClick_{};
};

}  // namespace ui
