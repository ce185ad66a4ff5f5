// Which command runs, and when.
#include "ui/window/dispatcher.h"

#include <QScopedValueRollback>

#include <utility>

#include "ui/window/repeat_filter.h"

namespace ui {

Dispatcher::Dispatcher(QObject* parent, std::function<bool()> refuses,
                       std::function<void(const Command&)> apply)
    : QObject(parent),
      repeats_(new RepeatFilter(this)),
      refuses_(std::move(refuses)),
      apply_(std::move(apply)) {
    setObjectName(QStringLiteral("Dispatcher"));
}

void Dispatcher::dispatch(const Command& command, Caller caller) {
    ++arrived_;
    if (repeats_->isRepeat(command)) {
        return;
    }
    if (refuses_()) {
        return;
    }
    waiting_.push_back(command);
    if (waiting_.size() > 1 || running_) {
        // Behind those that came before it: the run under way, or the posted one, takes it.
        return;
    }
    if (caller == Caller::MayWait || !OpensBox(command)) {
        RunWaiting();
    } else {
        QMetaObject::invokeMethod(this, &Dispatcher::RunWaiting, Qt::QueuedConnection);
    }
}

void Dispatcher::RunWaiting() {
    if (running_) {
        return;
    }
    const QScopedValueRollback running(running_, true);
    while (!waiting_.empty()) {
        const Command command = waiting_.front();
        waiting_.pop_front();
        // Only the window's closing can have come between its arrival and its turn.
        if (!refuses_()) {
            if (watcher_) {
                watcher_(command);
            }
            apply_(command);
        }
    }
}

}  // namespace ui
