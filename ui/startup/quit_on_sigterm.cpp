// SIGTERM handled through a pipe that the event loop watches.
#include "ui/startup/quit_on_sigterm.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace ui {

namespace {

// The handler only wakes the event loop through a pipe, about all a signal handler may safely do.
int sigtermPipe[2] = {-1, -1};

void WakeOnSigterm(int /*signal*/) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(sigtermPipe[1], &byte, 1);
}

void CatchSigterm() {
    struct sigaction action {};
    action.sa_handler = WakeOnSigterm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void QuitOnSigterm(QCoreApplication& app) {
    if (pipe2(sigtermPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(sigtermPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // A zero timer fires only once the event loop runs.
    QTimer::singleShot(0, &app, CatchSigterm);
}

}  // namespace ui
