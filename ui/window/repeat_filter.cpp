// Telling one input delivered twice from a person's next one.
#include "ui/window/repeat_filter.h"

#include <algorithm>

namespace ui {

RepeatFilter::RepeatFilter(QObject* parent)
    : QObject(parent), clock_([] { return std::chrono::steady_clock::now(); }) {
    setObjectName(QStringLiteral("RepeatFilter"));
}

bool RepeatFilter::isRepeat(const Command& command) {
    const auto now = clock_();
    // An entry exactly 40 ms old goes too, so the same command then counts as new.
    std::erase_if(recent_, [now](const auto& seen) { return now - seen.second >= kRepeatWindow; });
    const auto seen = std::find_if(recent_.begin(), recent_.end(), [&command](const auto& entry) {
        return entry.first == command;
    });
    if (seen != recent_.end()) {
        // With arrivals at 0, 23 and 46 ms, the third is dropped only because the second moved the
        // time to 23.
        seen->second = now;
        return true;
    }
    recent_.emplace_back(command, now);
    return false;
}

}  // namespace ui
