// Dropping the repeats of one click on a field.
#include "ui/window/repeat_filter.h"

namespace ui {

RepeatFilter::RepeatFilter(QObject* parent)
    : QObject(parent), clock_([] { return std::chrono::steady_clock::now(); }) {
    setObjectName(QStringLiteral("RepeatFilter"));
}

bool RepeatFilter::admit(const QObject* field) {
    const auto now = clock_();
    const bool repeat = field == lastField_ && now - lastClick_ < kRepeatWindow;
    lastField_ = field;
    lastClick_ = now;
    return !repeat;
}

}  // namespace ui
