// Small X queries for the end-to-end script: window pixels, dialogs and popups, the close box,
// startup notification; and where the game's layout puts a component, so the script clicks and
// looks where the game draws.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzle/puzzle_state.h"
#include "ui/window/layout.h"

namespace {

// Printed to stderr, with exit status 2, when the command or its argument count matches no branch
// of main, and when Place finds no rectangle. The component names listed here must stay in step
// with the strings Place compares.
constexpr const char* kUsage =
    "usage: x_probe pixel <window> <x> <y>    print \"R G B\" of a pixel (8 bits each)\n"
    "       x_probe column <window> <x>       print \"R G B\" per pixel of column x, top down\n"
    "       x_probe dialogs <window>          print the mapped dialogs owned by <window>\n"
    "       x_probe popups                    print the mapped override-redirect windows\n"
    "       x_probe close <window>            ask <window> to close, as a close box does\n"
    "       x_probe clipboard                 print the clipboard's text (UTF-8)\n"
    "       x_probe text <window> <x>         print \"LINES LEFT RIGHT\": the runs of rows holding "
    "a\n"
    "                                         dark pixel right of x (lines of text), and the\n"
    "                                         first and last column holding one\n"
    "       x_probe startup <seconds>         print \"listening\", then the first startup-\n"
    "                                         notification message sent within <seconds>\n"
    "       x_probe place <component> [i j]   print \"left top width height\" of a component in\n"
    "                                         the game's layout: client, title, rules, help,\n"
    "                                         done, show; square R C, number R C, sum LINE K\n"
    "Window ids are decimal or 0x hexadecimal; coordinates are window-relative, except place's,\n"
    "which are the game's own pixels in its client area below the menu bar.\n";

// Any X error means the script asked about something that is not there; say so and fail.
int ReportXError(Display* display, XErrorEvent* event) {
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(stderr, "x_probe: X error: %s (request %d)\n", text, event->request_code);
    std::exit(2);
}

// unique_ptr skips its deleter for a null pointer, so a failed XOpenDisplay never reaches
// XCloseDisplay.
struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;

// An XImage owns a separate pixel buffer; XDestroyImage frees both, where a plain XFree would
// release only the structure.
struct DestroyImage {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

Window ParseWindow(const char* text) {
    char* end = nullptr;
    // Base 0 lets the prefix choose the notation, so 0x1f and 31 name the same window.
    const unsigned long id = std::strtoul(text, &end, 0);
    // The three tests refuse text with no digits, trailing characters as in 12ab, and id 0, which
    // X reserves for no window.
    if (end == text || *end != '\0' || id == 0) {
        std::fprintf(stderr, "x_probe: not a window id: %s\n", text);
        std::exit(2);
    }
    return id;
}

int ParseInt(const char* text) {
    char* end = nullptr;
    // Base 10 is fixed here, unlike for window ids: 010 is ten and 0x10 is refused at the x.
    // Negative values pass, so range checks are left to the caller.
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') {
        std::fprintf(stderr, "x_probe: not a number: %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

// The layout's rectangle for a component named as in the usage text, if there is one.
std::optional<layout::Rect> Place(std::string_view component, const std::vector<int>& indexes) {
    const bool two = indexes.size() == 2;
    // Both bounds are inclusive, and anything but exactly two indexes fails. The indexes are
    // tested before they are used, so the layout functions get only values inside the largest
    // board.
    const auto inRange = [&](int last0, int last1) {
        return two && indexes[0] >= 0 && indexes[0] <= last0 && indexes[1] >= 0 &&
               indexes[1] <= last1;
    };
    // The limit is the largest board, 0..5, not the puzzle being played, because the probe does
    // not know which size the game is showing.
    constexpr int kLastIndex = puzzle::kMaxSize - 1;
    if (component == "square" && inRange(kLastIndex, kLastIndex)) {
        return layout::SquareRect(indexes[0], indexes[1]);
    }
    if (component == "number" && inRange(kLastIndex, kLastIndex)) {
        return layout::NumberRect(indexes[0], indexes[1]);
    }
    // The first index picks the kind of line, 0 or 1, and the second the line itself, so sum 1 5
    // is accepted and sum 2 0 is not.
    if (component == "sum" && inRange(1, kLastIndex)) {
        return layout::SumRect(indexes[0], indexes[1]);
    }
    // Indexes still unused here were out of range, wrong in number, or given to a component that
    // takes none: square 6 0 and title 1 2 both end here. A bare square passes on and finds no
    // match in the table below.
    if (!indexes.empty()) {
        return std::nullopt;
    }
    if (component == "client") {
        return layout::Rect{0, 0, layout::kClientWidth, layout::kClientHeight};
    }
    const std::pair<std::string_view, layout::Rect> fixed[] = {
        {"title", layout::kTitle}, {"rules", layout::kRules}, {"help", layout::kHelp},
        {"done", layout::kDone},   {"show", layout::kShow},
    };
    for (const auto& [name, rect] : fixed) {
        if (component == name) {
            return rect;
        }
    }
    return std::nullopt;
}

// Reads a width x height block of the window and prints one "R G B" line per pixel, row by row.
void PrintPixels(Display* display, Window window, int x, int y, unsigned width, unsigned height) {
    // The attributes are needed for the colormap, which turns the raw pixel values of this window
    // into colours.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    // XGetImage needs the whole block to lie inside the window; otherwise the server answers with
    // an error and ReportXError ends the run.
    const std::unique_ptr<XImage, DestroyImage> image(
        XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap));
    std::vector<XColor> colours;
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            XColor colour{};
            colour.pixel = XGetPixel(image.get(), static_cast<int>(column), static_cast<int>(row));
            colours.push_back(colour);
        }
    }
    // All pixels are looked up in one request, so a tall column costs one round trip instead of
    // one for each pixel.
    XQueryColors(display, attributes.colormap, colours.data(), static_cast<int>(colours.size()));
    for (const XColor& colour : colours) {
        // X colour channels have 16 bits; the shift keeps the high byte, so 65535 prints as 255.
        std::printf("%d %d %d\n", colour.red >> 8, colour.green >> 8, colour.blue >> 8);
    }
}

void PrintColumn(Display* display, Window window, int x) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    PrintPixels(display, window, x, 0, 1, static_cast<unsigned>(attributes.height));
}

// Dark is black text as a style antialiases it, not the grey of frames and shadows.
bool IsDark(const XImage& image, unsigned long pixel) {
    // Moves a channel down to bit 0 by finding the lowest set bit of its mask. With green mask
    // 0x00ff00 and pixel 0x203040 the shift is 8 and the result 0x30, or 48.
    const auto channel = [pixel](unsigned long mask) {
        int shift = 0;
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        return static_cast<int>((pixel & mask) >> shift);
    };
    // All three channels must be below 96: 0x203040 gives 32, 48 and 64 and is dark, while the mid
    // grey 0x808080 gives 128 and is not.
    return channel(image.red_mask) < 96 && channel(image.green_mask) < 96 &&
           channel(image.blue_mask) < 96;
}

// Scans rows from the top and joins neighbouring rows with a dark pixel at or right of fromX into
// one run. Each run is printed as its first row, last row, leftmost and rightmost dark column, all
// inclusive.
void PrintTextLines(Display* display, Window window, int fromX) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const std::unique_ptr<XImage, DestroyImage> image(
        XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    struct Line {
        int top, bottom, left, right;
    };
    std::optional<Line> line;
    // The loop goes one row past the window. That row reads no pixels and counts as blank, so a
    // run touching the bottom edge is still printed.
    for (int y = 0; y <= attributes.height; ++y) {
        // These start values mean no dark pixel yet: the first one found replaces both, and right
        // stays -1 on a blank row.
        int left = attributes.width;
        int right = -1;
        for (int x = fromX; y < attributes.height && x < attributes.width; ++x) {
            if (IsDark(*image, XGetPixel(image.get(), x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right >= 0) {
            // A run keeps its top while its bottom moves to the current row and its sides widen.
            // Rows 10 to 12 with dark spans 5..20, 3..18 and 6..25 give 10 12 3 25.
            line =
                line ? Line{line->top, y, std::min(line->left, left), std::max(line->right, right)}
                     : Line{y, y, left, right};
        } else if (line) {
            std::printf("%d %d %d %d\n", line->top, line->bottom, line->left, line->right);
            line.reset();
        }
    }
}

// Calls back for every mapped child of the root window, the top-level windows without a manager.
template <typename Visit>
void ForEachMappedTopLevel(Display* display, Visit visit) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Holding the server keeps a closing popup from vanishing between the listing and the query.
    XGrabServer(display);
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            // The callback runs while the server is grabbed, so it should stay short: other
            // clients' requests wait until the ungrab.
            visit(children[i], attributes);
        }
    }
    XUngrabServer(display);
    XFree(children);
}

// Dialogs are transient for their owner; popup menus are too, but bypass the window manager.
void PrintDialogs(Display* display, Window owner) {
    ForEachMappedTopLevel(display, [&](Window window, const XWindowAttributes& attributes) {
        Window transientFor = 0;
        // XGetTransientForHint returns zero for a window without the hint, so transientFor is
        // compared only when it was filled in. The override-redirect test comes first and spares
        // popups the query.
        if (!attributes.override_redirect && XGetTransientForHint(display, window, &transientFor) &&
            transientFor == owner) {
            std::printf("0x%lx\n", window);
        }
    });
}

void PrintPopups(Display* display) {
    ForEachMappedTopLevel(display, [](Window window, const XWindowAttributes& attributes) {
        if (attributes.override_redirect) {
            std::printf("0x%lx\n", window);
        }
    });
}

// The message a window manager sends when the player clicks the close box.
void SendDeleteWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 fills the long members of the union, even where a long has 64 bits. The first
    // names the protocol and the second is the timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(display, window, False, NoEventMask, &event);
}

// Startup-notification messages go to the root window in 20-byte pieces, the first of type
// _NET_STARTUP_INFO_BEGIN and the rest _NET_STARTUP_INFO, until a NUL ends the text.
// Asks the clipboard's owner for its text and prints it; fails when there is none within 5 s.
int PrintClipboard(Display* display) {
    // The answer has to be written to a property of some window, so a small one is created for it.
    // It is never mapped and nothing appears on screen.
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "X_PROBE_CLIPBOARD", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), utf8, property, window,
                      CurrentTime);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify) {
                continue;
            }
            // A property of None means the conversion failed: the owner cannot supply UTF-8 text,
            // or the clipboard has no owner.
            if (event.xselection.property == None) {
                std::fputs("x_probe: the clipboard holds no text\n", stderr);
                return 1;
            }
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long left = 0;
            unsigned char* data = nullptr;
            // The length counts 32-bit units, so up to 4 MiB is read. The True argument deletes
            // the property once it has been read to its end.
            XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type,
                               &format, &items, &left, &data);
            std::fwrite(data, 1, items, stdout);
            std::putchar('\n');
            XFree(data);
            return 0;
        }
        // Waiting on the connection comes only after XPending has emptied the queue, since events
        // Xlib has already read would not wake poll. The 100 ms limit makes the loop look at the
        // deadline again even when nothing arrives.
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    std::fputs("x_probe: no answer from the clipboard's owner\n", stderr);
    return 1;
}

int PrintStartupMessage(Display* display, int seconds) {
    const Window root = DefaultRootWindow(display);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // Startup-notification senders address the root window with this event mask, so selecting it
    // is what brings their client messages here.
    XSelectInput(display, root, PropertyChangeMask);
    // The sync makes sure the server has handled the selection before the script is told to go on.
    // The flush matters too: stdout into a pipe is buffered, and the script would otherwise wait
    // for a line still held here.
    XSync(display, False);
    std::puts("listening");
    std::fflush(stdout);
    std::string message;
    bool started = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.format != 8) {
                continue;
            }
            // A begin piece discards whatever was collected, so each message starts afresh.
            // Continuation pieces seen before any begin are skipped, because their start was
            // missed.
            if (event.xclient.message_type == begin) {
                message.clear();
                started = true;
            } else if (event.xclient.message_type != more || !started) {
                continue;
            }
            // The NUL may come in any piece. A 45-byte text ends in its third piece after 5 bytes;
            // a 40-byte text fills two pieces and needs a third that starts with the NUL.
            for (const char byte : event.xclient.data.b) {
                if (byte == '\0') {
                    std::puts(message.c_str());
                    return 0;
                }
                message += byte;
            }
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    std::fputs("x_probe: no startup-notification message\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Handled before the display is opened, because the layout is compiled in: place works without
    // an X server.
    if (std::string_view(argv[1]) == "place" && argc >= 3) {
        std::vector<int> indexes;
        for (int i = 3; i < argc; ++i) {
            indexes.push_back(ParseInt(argv[i]));
        }
        const std::optional<layout::Rect> rect = Place(argv[2], indexes);
        if (!rect) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        std::printf("%d %d %d %d\n", rect->left, rect->top, rect->width, rect->height);
        return 0;
    }
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "x_probe: cannot open display %s\n", XDisplayName(nullptr));
        return 2;
    }
    // Installed before any command runs, so a bad window id ends in this program's own message and
    // status 2.
    XSetErrorHandler(ReportXError);
    const std::string_view command = argv[1];
    if (command == "pixel" && argc == 5) {
        PrintPixels(display.get(), ParseWindow(argv[2]), ParseInt(argv[3]), ParseInt(argv[4]), 1,
                    1);
    } else if (command == "column" && argc == 4) {
        PrintColumn(display.get(), ParseWindow(argv[2]), ParseInt(argv[3]));
    } else if (command == "dialogs" && argc == 3) {
        PrintDialogs(display.get(), ParseWindow(argv[2]));
    } else if (command == "popups" && argc == 2) {
        PrintPopups(display.get());
    } else if (command == "startup" && argc == 3) {
        // This command and clipboard return their own status, 1 meaning that nothing usable came
        // in time; the other commands go on to the sync below.
        return PrintStartupMessage(display.get(), ParseInt(argv[2]));
    } else if (command == "text" && argc == 4) {
        PrintTextLines(display.get(), ParseWindow(argv[2]), ParseInt(argv[3]));
    } else if (command == "clipboard" && argc == 2) {
        return PrintClipboard(display.get());
    } else if (command == "close" && argc == 3) {
        SendDeleteWindow(display.get(), ParseWindow(argv[2]));
    } else {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Sends requests still buffered, such as the close message, and waits until the server has
    // handled them. An error they cause is thus reported with status 2 before 0 can be returned.
    XSync(display.get(), False);
    return 0;
}
