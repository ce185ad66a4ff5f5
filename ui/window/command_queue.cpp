// The window's commands in arrival order.
#include "ui/window/command_queue.h"

#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace ui {

CommandQueue::CommandQueue(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("CommandQueue"));
}

CommandQueue* CommandQueue::Of(const QWidget* widget) {
    return widget == nullptr
               ? nullptr
               : widget->window()->findChild<CommandQueue*>(QString(), Qt::FindDirectChildrenOnly);
}

void CommandQueue::run(Command command) {
    if (running_ || waiting_.empty()) {
        Run(command);
        return;
    }
    // No timer starts here: commands wait only after post() has scheduled a Drain, which will take
    // this one too.
    waiting_.push_back(std::move(command));
}

void CommandQueue::post(Command command) {
    if (running_) {
        Run(command);
        return;
    }
    waiting_.push_back(std::move(command));
    // One timer serves a burst: a post 23 ms after the first runs in the same Drain, about 17 ms
    // later.
    if (!scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(kSettle, this, &CommandQueue::Drain);
    }
}

void CommandQueue::Run(const Command& command) {
    // Restores the earlier value rather than false, so a command nested in another's message box
    // leaves running_ true for the outer one.
    const QScopedValueRollback running(running_, true);
    command();
}

void CommandQueue::Drain() {
    scheduled_ = false;
    while (!waiting_.empty() && !running_) {
        const Command command = std::move(waiting_.front());
        waiting_.pop_front();
        Run(command);
    }
}

}  // namespace ui
