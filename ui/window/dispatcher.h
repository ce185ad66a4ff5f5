// The one place that decides whether a command runs, and when.
#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <utility>

#include "ui/window/commands.h"

namespace ui {

class RepeatFilter;

// Every route hands its command here, at once, with no wait of its own. In this order:
//   1. a repeat of a command within the repeat window (repeat_filter.h) is dropped;
//   2. a command that arrives while one of the game's boxes is open, or once the window has
//      closed, is dropped, as a sighted player's click on a window under a box is;
//   3. otherwise it is applied in its turn: commands run one at a time, in the order they
//      arrived, whatever their route.
// A command that may open a box and whose caller must not wait (an assistive press, a menu item,
// which a screen reader's press triggers) is posted: it runs from the event loop as soon as the
// caller has returned, with no delay, so that the screen reader has its answer before the box
// opens. Whatever arrives meanwhile waits behind it; what arrives once its box is open is dropped.
// A command still waiting when the window closes is dropped when its turn comes.
class Dispatcher final : public QObject {
    Q_OBJECT
  public:
    // Whether whoever hands a command on may wait for it to run, box and all: a mouse click or a
    // key may; an assistive press must be answered at once, and a menu item may be one.
    enum class Caller { MayWait, MustNotWait };

    // `refuses` says whether a box is open or the window closed; `apply` runs a command on the
    // game, renders it and says what is to be heard.
    Dispatcher(QObject* parent, std::function<bool()> refuses,
               std::function<void(const Command&)> apply);

    void dispatch(const Command& command, Caller caller);

    // Whether no command waits or runs; tests wait for a posted one to have run.
    bool isIdle() const { return waiting_.empty() && !running_; }
    // How many commands have arrived so far, run or dropped, so that a test can wait for one.
    int arrived() const { return arrived_; }
    // Tests watch which commands run, in their order.
    void setWatcher(std::function<void(const Command&)> watcher) { watcher_ = std::move(watcher); }

  private:
    void RunWaiting();

    RepeatFilter* repeats_;
    std::function<bool()> refuses_;
    std::function<void(const Command&)> apply_;
    std::function<void(const Command&)> watcher_;
    std::deque<Command> waiting_;
    bool running_ = false;
    int arrived_ = 0;
};

}  // namespace ui
