// Launches one program on the X display and prints "name value" lines measuring its start-up.
//
// Measured: the time until its window is mapped, CPU and memory once it settles and CPU while
// idle; or, under callgrind, the instructions it executes until it sits idle. With --smaps, the
// program's memory map at the moment its resident memory is read is copied to a file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
    std::optional<std::filesystem::path> callgrindDir;  // set: count instructions, dumps go here
    std::optional<std::filesystem::path> smapsFile;     // set: the memory map when RSS is read
    std::vector<std::string> command;
};

// CPU the process has used so far: utime + stime as /proc/<pid>/stat reports them in clock
// ticks, and the same total from the process's CPU-time clock, which is exact to the nanosecond.
struct CpuUse {
    double statMs = 0;
    double clockMs = 0;
};

// The program under measurement, stopped if the probe gives up on it.
pid_t gProgram = 0;

[[noreturn]] void Fail(const std::string& message) {
    if (gProgram > 0) {
        kill(gProgram, SIGKILL);
    }
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts `command`; a helper's chatter can be discarded.
pid_t Launch(const std::vector<std::string>& command, bool silent = false) {
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (silent) {
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    if (pid < 0) {
        Fail("cannot fork");
    }
    return pid;
}

int RunHelper(const std::vector<std::string>& command) {
    int status = 0;
    waitpid(Launch(command, true), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HasExited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

CpuUse CpuUsed(pid_t pid) {
    CpuUse use;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; field 3 follows its closing ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14 || number == 15) {  // utime, stime
            ticks += std::stoll(field);
        }
    }
    use.statMs = 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));

    clockid_t clock{};
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &now) == 0) {
        use.clockMs =
            1000.0 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
    }
    return use;
}

long ResidentKilobytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    Fail("no VmRSS for the program");
}

// The process that says it owns `window`, or 0 when it does not say.
pid_t WindowOwner(Display* display, Window window) {
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    pid_t owner = 0;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) {
            owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
    }
    return owner;
}

// Waits until `pid` maps a top-level window: a child of the root that is not a popup. With no
// window manager on the display, the root sees the map itself.
void WaitForTopLevelMap(Display* display, pid_t pid, std::chrono::seconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                const pid_t owner = WindowOwner(display, event.xmap.window);
                if (owner == 0 || owner == pid) {
                    return;
                }
            }
        }
        if (HasExited(pid)) {
            Fail("the program ended before it mapped a window");
        }
        poll(&connection, 1, 50);
    }
    Fail("no window was mapped in time");
}

// Waits, no earlier than `earliest`, until the process has used no CPU for `quiet`. A program
// that never goes quiet is let go after `limit`; its idle CPU then shows it.
void WaitUntilIdle(pid_t pid, Clock::duration quiet, Clock::time_point earliest,
                   Clock::duration limit) {
    const Clock::time_point giveUp = Clock::now() + limit;
    double lastCpu = CpuUsed(pid).clockMs;
    Clock::time_point lastChange = Clock::now();
    while ((Clock::now() < earliest || Clock::now() - lastChange < quiet) &&
           Clock::now() < giveUp) {
        std::this_thread::sleep_for(20ms);
        if (HasExited(pid)) {
            Fail("the program ended while starting up");
        }
        const double cpu = CpuUsed(pid).clockMs;
        if (cpu != lastCpu) {
            lastCpu = cpu;
            lastChange = Clock::now();
        }
    }
}

// The total instruction count of the dump callgrind_control asked `pid` for. Processes the
// program forks write files of their own, named by their own ids.
long long DumpedInstructions(const std::filesystem::path& dir, pid_t pid) {
    const std::filesystem::path dump = dir / ("callgrind.out." + std::to_string(pid) + ".1");
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
        for (const std::string key : {"summary:", "totals:"}) {
            if (line.rfind(key, 0) == 0) {
                return std::stoll(line.substr(key.size()));
            }
        }
    }
    Fail("no total in " + dump.string());
}

void CountInstructions(Display* display, const Options& options) {
    std::filesystem::create_directories(*options.callgrindDir);
    std::vector<std::string> command = {
        "valgrind", "--tool=callgrind", "--instr-atstart=yes", "--quiet",
        "--callgrind-out-file=" + (*options.callgrindDir / "callgrind.out.%p").string()};
    command.insert(command.end(), options.command.begin(), options.command.end());
    const pid_t pid = gProgram = Launch(command);
    WaitForTopLevelMap(display, pid, 600s);
    WaitUntilIdle(pid, 1s, Clock::now(), 300s);
    if (RunHelper({"callgrind_control", "--dump", std::to_string(pid)}) != 0) {
        Fail("callgrind_control --dump failed");
    }
    Stop(pid);
    std::printf("instructions %lld\n", DumpedInstructions(*options.callgrindDir, pid));
}

void MeasureRun(Display* display, const Options& options) {
    const Clock::time_point launched = Clock::now();
    const pid_t pid = gProgram = Launch(options.command);
    WaitForTopLevelMap(display, pid, 30s);
    const double mappedMs = MillisecondsSince(launched);
    // Memory is read a second after mapping at the earliest, once start-up work has stopped.
    WaitUntilIdle(pid, 300ms, Clock::now() + 1s, 10s);
    const CpuUse startup = CpuUsed(pid);
    const long rssKb = ResidentKilobytes(pid);
    if (options.smapsFile) {
        // Read as a stream: /proc reports a size of 0, which a file copy would take at its word.
        std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
        std::ofstream(*options.smapsFile) << smaps.rdbuf();
    }
    std::this_thread::sleep_for(2s);
    const CpuUse settled = CpuUsed(pid);
    Stop(pid);
    std::printf("map_ms %.2f\n", mappedMs);
    std::printf("cpu_ms %.0f\ncpu_clock_ms %.2f\n", startup.statMs, startup.clockMs);
    std::printf("rss_kb %ld\n", rssKb);
    std::printf("idle_cpu_ms %.0f\nidle_cpu_clock_ms %.3f\n", settled.statMs - startup.statMs,
                settled.clockMs - startup.clockMs);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        const std::string option = argv[first];
        if (option == "--callgrind") {
            options.callgrindDir = argv[first + 1];
        } else if (option == "--smaps") {
            options.smapsFile = argv[first + 1];
        } else {
            break;
        }
    }
    options.command.assign(argv + first, argv + argc);
    if (options.command.empty()) {
        Fail("usage: startup_probe [--callgrind DIR | --smaps FILE] PROGRAM [ARGUMENT...]");
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the X display");
    }
    // The programs under test get no share of our connection.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    if (options.callgrindDir) {
        CountInstructions(display, options);
    } else {
        MeasureRun(display, options);
    }
    XCloseDisplay(display);
    return EXIT_SUCCESS;
}
