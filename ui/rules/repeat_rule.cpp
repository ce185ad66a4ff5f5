// Telling one input delivered twice from a person's next one.
#include "ui/rules/repeat_rule.h"

#include <algorithm>

namespace ui {

namespace {

template <typename Duration>
bool Within(Duration gap) {
    return gap >= Duration::zero() && gap < RepeatRule::kRepeatWindow;
}

// Whether `later` came within the repeat window of `earlier`, on the one clock both have. A time
// earlier than the one before (a clock that wrapped, or was replaced) is no repeat.
bool Within(const InputTime& earlier, const InputTime& later) {
    if (earlier.stamped && later.stamped) {
        return Within(*later.stamped - *earlier.stamped);
    }
    return Within(later.arrived - earlier.arrived);
}

}  // namespace

bool RepeatRule::isRepeat(const Command& command, const InputTime& time) {
    std::erase_if(recent_, [&time](const auto& seen) { return !Within(seen.second, time); });
    const auto seen = std::find_if(recent_.begin(), recent_.end(), [&command](const auto& entry) {
        return entry.first == command;
    });
    if (seen != recent_.end()) {
        seen->second = time;
        return true;
    }
    recent_.emplace_back(command, time);
    return false;
}

}  // namespace ui
