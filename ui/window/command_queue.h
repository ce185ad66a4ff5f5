// Runs the window's commands one at a time, in the order they arrive, whatever their route.
#pragma once

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>

namespace ui {

// Clicks and keys come from the event loop and may run at once. A screen reader's press must
// not wait for a message box its command opens, so such a command is posted: it runs from the
// event loop, and whatever arrives while it waits goes behind it, so that "Done, then New" checks
// the puzzle before dealing the next. A command posted before a box opens runs once it has
// closed; one that arrives while a command runs can only come from that command's box, and runs
// at once, for the window to drop.
class CommandQueue final : public QObject {
    Q_OBJECT
  public:
    using Command = std::function<void()>;

    // How long a posted command waits before it runs. Presses sent together reach the game one
    // by one, each after the game has answered the one before; in this time the next of them
    // arrives and queues behind, before the first can open a box that would drop it. 40 ms covers
    // a screen reader's run of presses (23 ms apart at most) and is too short to notice.
    static constexpr std::chrono::milliseconds kSettle{40};

    explicit CommandQueue(QObject* parent);

    // The queue of the window that holds `widget`, if it has one.
    static CommandQueue* Of(const QWidget* widget);

    // A command whose caller may wait for it: it runs now unless others wait before it.
    void run(Command command);
    // A command whose caller must not wait for it: it runs from the event loop, kSettle later,
    // after those that came before it.
    void post(Command command);

    // Whether no command waits or runs; tests wait for a posted one to have run.
    bool isIdle() const { return waiting_.empty() && !running_; }

  private:
    void Run(const Command& command);
    void Drain();

    std::deque<Command> waiting_;
    bool running_ = false;
    bool scheduled_ = false;
};

}  // namespace ui
