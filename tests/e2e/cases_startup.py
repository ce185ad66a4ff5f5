"""Start-up under hostile or unusual conditions: no display or a broken one, platforms chosen
and refused, SIGTERM before the event loop, closed descriptors, scale factors out of range, a
style sheet without end, and the browser's environment."""

import os
import re
import resource
import socket
import subprocess
import threading

from expected import text
from harness import Failure, wait_until

NO_SESSION = ["-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
              "-u", "XDG_SESSION_TYPE"]


def platform_row(run, outcome, settings=(), args=()):
    """With no display at all, one run of the game: "start" means it reaches its event loop and
    then ends on SIGTERM with status 0; "refuse" that it says there is no display and exits
    with status 1, and "refuse:MESSAGE" that its message says MESSAGE."""
    row = f"{' '.join(settings)} -- {' '.join(args)}"
    everything = [*NO_SESSION, *settings]
    if outcome.startswith("refuse"):
        message = outcome.partition(":")[2] or "no display"
        run.expect_refusal(re.escape(message), *everything, args=args)
        return
    run.start_game(*everything, args=args)
    if not wait_until(30, lambda: run.catches_sigterm() or run.game.poll() is not None):
        raise Failure(f"[{row}] the game did not reach its event loop within 30 s")
    if run.game.poll() is None:
        run.game.terminate()
    try:
        run.game.wait(20)
    except subprocess.TimeoutExpired:
        raise Failure(f"[{row}] the game did not end on SIGTERM") from None
    if run.status() != 0:
        raise Failure(f"[{row}] the game ended with status {run.status()}, expected 0 on "
                      f"SIGTERM: {run.read('game.err')}")


def chosen_platform(run):
    """A platform chosen by argument or QT_QPA_PLATFORM is the one used, the argument winning,
    and only one that needs a display is refused without one."""
    # Qt's own leak when its xcb platform finds no display is suppressed by its frame
    # (tests/lsan.supp), which only ASan's slow unwinder records.
    options = run.env.get("ASAN_OPTIONS", "")
    run.env["ASAN_OPTIONS"] = f"{options}:fast_unwind_on_malloc=0" if options else \
        "fast_unwind_on_malloc=0"
    for outcome, settings, args in [
            ("start", [], ["--platform", "offscreen"]),
            ("start", [], ["-platform", "offscreen"]),
            ("start", ["QT_QPA_PLATFORM=offscreen"], []),
            ("start", ["QT_QPA_PLATFORM=xcb;offscreen"], []),
            ("start", ["QT_QPA_PLATFORM=xcb"], ["--platform", "offscreen"]),
            ("refuse", ["QT_QPA_PLATFORM=xcb"], []),
            ("refuse", ["QT_QPA_PLATFORM=offscreen"], ["-platform", "xcb"]),
            ("refuse", [], ["--platform", "wayland"])]:
        platform_row(run, outcome, settings, args)


def display_check(run):
    """The refusal names the display the chosen platform needs and the variable that is
    missing, reading the choice as Qt does: any case, options after ':', fallbacks after ';'."""
    x = "the xcb platform needs an X display (DISPLAY is not set)"
    wayland = "the wayland platform needs a Wayland display (WAYLAND_DISPLAY is not set)"
    for message, settings, args in [
            ("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)", [], []),
            (wayland, ["DISPLAY=:0"], ["--platform", "wayland"]),
            (x, ["WAYLAND_DISPLAY=wayland-0"], ["--platform", "xcb"]),
            (x, [], ["--platform", "XCB"]),
            (x, ["QT_QPA_PLATFORM=:xcb"], []),
            (x, ["QT_QPA_PLATFORM=Xcb:foo=1"], []),
            (f"{x}; {wayland}", [], ["-platform", "xcb;;Wayland"]),
            ("(DISPLAY is empty)", ["DISPLAY="], ["-platform", "xcb"]),
            # The value of Qt's -qwindowtitle is no option, so no platform is chosen here.
            ("neither DISPLAY nor WAYLAND_DISPLAY", [], ["-qwindowtitle", "-platform",
                                                         "offscreen"])]:
        platform_row(run, f"refuse:{message}", settings, args)


def no_display(run):
    told = run.expect_refusal("display", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                              "-u", "QT_QPA_PLATFORM")
    if len(told.splitlines()) != 1:
        raise Failure(f"expected one line of explanation, got: {told}")


def broken_display(run):
    """DISPLAY names a server that is not there, as after a desktop session has ended."""
    number = 1000
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    run.expect_refusal("display", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                       f"DISPLAY=:{number}")


def no_platform_plugin(run):
    run.expect_refusal("platform plugin", "QT_QPA_PLATFORM=no-such-platform")


def no_screen(run):
    """A platform that starts without a screen (linuxfb with no framebuffer behind the device
    it is given) ends with a message, not an abort."""
    no_fb = run.path("no-framebuffer")
    run.expect_refusal("offers no screen", f"QT_QPA_PLATFORM=linuxfb:fb={no_fb}")
    run.expect_refusal("offers no screen", "-u", "QT_QPA_PLATFORM",
                       args=["--platform", f"linuxfb:fb={no_fb}"])


def endless_style_sheet(run):
    """Running out of memory while Qt reads a style sheet it was pointed at ends with a message.
    The address space is limited to 512 MiB (the game takes about 80 MiB on offscreen) so that
    an allocation fails within a second; AddressSanitizer reserves far more than that for itself
    and ends the process on its own when memory runs out."""
    if "libasan" in subprocess.run(["ldd", run.program], capture_output=True, text=True).stdout:
        print(f"[{run.case}] skipped: AddressSanitizer handles running out of memory itself")
        return
    limit = resource.getrlimit(resource.RLIMIT_AS)
    resource.setrlimit(resource.RLIMIT_AS, (512 * 1024 * 1024, limit[1]))
    try:
        run.expect_refusal("out of memory", "-u", "QT_QPA_PLATFORM",
                           args=["-platform", "offscreen", "-stylesheet", "/dev/zero"])
    finally:
        resource.setrlimit(resource.RLIMIT_AS, limit)


# Scales that only together, or through a setting other than QT_SCALE_FACTOR, make the window
# larger than a screen; each refusal starts with the settings that make it.
COMBINED_SCALES = [
    (["QT_SCALE_FACTOR=4", "QT_SCREEN_SCALE_FACTORS=4"],
     "QT_SCALE_FACTOR=4 with QT_SCREEN_SCALE_FACTORS=4 "),
    (["QT_SCREEN_SCALE_FACTORS=9"], "QT_SCREEN_SCALE_FACTORS=9 "),
    (["QT_SCREEN_SCALE_FACTORS=1;9"], "QT_SCREEN_SCALE_FACTORS=1;9 "),
    (["QT_FONT_DPI=1000"], "QT_FONT_DPI=1000 "),
    (["QT_ENABLE_HIGHDPI_SCALING=1", "QT_FONT_DPI=1000"], "QT_FONT_DPI=1000 "),
]


def bad_scale(run):
    """A factor outside 1 to 4, from one that gives a 1 x 1 window to one of gigabytes, alone or
    as the product of several settings, is refused in one line that names it; the display is
    there, so without the check the game would start."""
    run.start_xvfb("1280x1024")
    cases = [([f"QT_SCALE_FACTOR={value}"], f"QT_SCALE_FACTOR={value} ")
             for value in ["nan", "inf", "-inf", "0", "-1", "1e-9", "0.001", "0.5", "0.99", "4.01",
                           "10.1", "1e9", "30", "100"]] + COMBINED_SCALES
    for settings, opening in cases:
        told = run.expect_refusal(re.escape(opening), *settings)
        if len(told.splitlines()) != 1:
            raise Failure(f"[{' '.join(settings)}] expected one line, got: {told}")


def width_at(run, *settings):
    """The width the window maps with under the settings; then it is closed as the window
    manager's close box does."""
    run.start_game(*settings)
    window = run.search_window(text("window_title"))
    width = run.geometry(window)["WIDTH"]
    run.close_window(window)
    run.expect_exit_status(0, "WM_DELETE_WINDOW")
    return width


def sane_scale(run):
    """Factors in between keep working, fractional ones too, and both ends of the range: the
    window is the factor times 862 wide, give or take the rounding of the half pixel."""
    run.start_xvfb("3500x2700")
    for factor in [1, 1.25, 3, 4]:
        width = width_at(run, f"QT_SCALE_FACTOR={factor}")
        if abs(width - 862 * factor) >= 1:
            raise Failure(f"at QT_SCALE_FACTOR={factor} the window is {width} wide, "
                          f"expected about 862 x {factor}")


def dpi_144_scaling_setting(run):
    """At 144 dpi only a value Qt reads as a number is the player's choice of scaling; an empty
    or other value leaves the window its pixels, as when the variable is unset."""
    run.start_xvfb("1600x1000", "-noreset")
    run.set_dpi(144)
    for setting, expected in [("", 862), ("abc", 862), ("0", 862), ("1", 1293)]:
        width = width_at(run, f"QT_ENABLE_HIGHDPI_SCALING={setting}")
        if width != expected:
            raise Failure(f"at Xft.dpi 144 with QT_ENABLE_HIGHDPI_SCALING={setting} the window "
                          f"is {width} wide, expected {expected}")


def wayland_session(run):
    """In a Wayland session with XWayland at hand and no platform chosen, the game runs on X at
    its place, and Qt never looks for its wayland plugin (which the test machine lacks, as a
    player's may). A platform the player chose is kept, here one Qt cannot start."""
    run.start_xvfb("1280x1024")
    session = ["WAYLAND_DISPLAY=wayland-tallygrid", "XDG_SESSION_TYPE=wayland"]
    run.start_game("-u", "QT_QPA_PLATFORM", *session)
    run.find_main_window()
    where = run.geometry(run.main_window)
    if (where["X"], where["Y"]) != (292, 25):
        raise Failure(f"the window opened at {where['X']},{where['Y']}, expected 292,25")
    if "wayland" in run.read("game.err").lower():
        raise Failure("the game looked for Wayland although X was there")
    run.close_and_expect_exit()
    run.expect_refusal('"wayland"', "QT_QPA_PLATFORM=wayland", *session)


class SilentBus:
    """A session bus that accepts connections and reads them but never answers, so that Qt's
    accessibility bridge waits for it while the window is built."""

    def __init__(self, path):
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(16)
        self.accepted = threading.Event()
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            connection, _ = self.server.accept()
            self.accepted.set()
            threading.Thread(target=self.drain, args=(connection,), daemon=True).start()

    @staticmethod
    def drain(connection):
        while connection.recv(4096):
            pass


def reads_dev_zero(run):
    """Whether the game (and not the fork before its exec) has /dev/zero open."""
    if not run.is_the_game():
        return False
    folder = f"/proc/{run.game.pid}/fd"
    try:
        return any(os.readlink(os.path.join(folder, fd)) == "/dev/zero"
                   for fd in os.listdir(folder))
    except OSError:
        return False


def sigterm_while_starting(run):
    """One TERM ends a start stuck before the event loop, within a few seconds, by SIGTERM's
    default action or an exit; never by an abort, and never only once the stuck call gives up.
    Each row: what keeps the start stuck, and the condition that shows it is stuck there."""
    run.start_xvfb("1280x1024")
    bus = SilentBus(run.path("bus"))
    for settings, stuck in [
            (["-u", "AT_SPI_BUS_ADDRESS", f"DBUS_SESSION_BUS_ADDRESS=unix:path={run.path('bus')}",
              "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"], lambda: bus.accepted.is_set()),
            (["FONTCONFIG_FILE=/dev/zero"], lambda: reads_dev_zero(run))]:
        bus.accepted.clear()
        run.start_game(*settings)
        if not wait_until(20, stuck):
            raise Failure(f"[{settings}] the start did not get stuck where it should")
        run.game.terminate()
        try:
            run.game.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure(f"[{settings}] the game still runs 10 s after SIGTERM") from None
        if run.status() not in (0, 128 + 15):
            raise Failure(f"[{settings}] the game ended with status {run.status()} after SIGTERM")


def closed_stderr(run):
    """Help > website finds no browser, and Qt warns on standard error; with descriptor 2 closed
    that warning must not land in the X connection. The click comes after the keys in the X
    server's order, so the game has handled the website item by then."""
    run.start_xvfb("1280x1024")
    no_browser = run.path("no-browser")
    os.makedirs(no_browser)
    # The shell starts the game (its $0) with standard error closed, under the same process id.
    run.start_game("-u", "BROWSER", "-u", "DEFAULT_BROWSER", f"PATH={no_browser}",
                   command=["/bin/sh", "-c", 'exec "$0" 2>&-', run.program])
    run.find_main_window()
    error_output = os.readlink(f"/proc/{run.game.pid}/fd/2") if run.is_the_game() else None
    if error_output != "/dev/null":
        raise Failure(f"the game's standard error is {error_output!r}, expected /dev/null")
    run.choose_help_website()
    run.toggle_and_check(0, 0)
    run.term_game()
    run.expect_exit_status(0, "SIGTERM")


def browser_environment_after_website(run, *settings):
    """The environment the browser that Help > website starts gets; a stand-in xdg-open
    records it."""
    folder = run.path("bin")
    os.makedirs(folder, exist_ok=True)
    record = run.path("browser.env")
    with open(os.path.join(folder, "xdg-open"), "w") as stand_in:
        stand_in.write(f'#!/bin/sh\nenv >"{record}.part" && mv "{record}.part" "{record}"\n')
    os.chmod(os.path.join(folder, "xdg-open"), 0o755)
    if os.path.exists(record):
        os.remove(record)
    run.start_game(*settings, f"PATH={folder}:{run.env['PATH']}")
    run.find_main_window()
    run.choose_help_website()
    if not wait_until(10, lambda: os.path.exists(record)):
        raise Failure("Help > website started no browser")
    run.term_game()
    try:
        run.game.wait(20)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not end") from None
    return run.read("browser.env").splitlines()


def browser_environment(run):
    """The browser that Help > website starts gets the environment the player gave the game,
    whatever the game asked of the toolkit for itself."""
    run.start_xvfb("1280x1024")
    names = ["QT_IM_MODULE", "QT_ENABLE_HIGHDPI_SCALING", "QT_QPA_PLATFORM"]
    unset = [part for name in names for part in ("-u", name)]
    got = browser_environment_after_website(run, *unset)
    for name in names:
        if any(line.startswith(f"{name}=") for line in got):
            raise Failure(f"the browser got {name}, which the player never gave")
    given = ["QT_IM_MODULE=compose", "QT_QPA_PLATFORM=xcb", "QT_ENABLE_HIGHDPI_SCALING="]
    got = browser_environment_after_website(run, *given)
    for setting in given:
        if setting not in got:
            raise Failure(f"the browser lost the player's {setting}")


CASES = [
    ("no_display", "no DISPLAY, no WAYLAND_DISPLAY: one line and status 1", no_display),
    ("broken_display", "DISPLAY names no server: a message and status 1, no abort",
     broken_display),
    ("no_platform_plugin", "an unknown QT_QPA_PLATFORM: a message and status 1, no abort",
     no_platform_plugin),
    ("chosen_platform", "-platform and QT_QPA_PLATFORM honoured; no display needed for offscreen",
     chosen_platform),
    ("browser_environment", "Help > website by keyboard: the browser gets the player's "
     "environment", browser_environment),
    ("sigterm_while_starting", "one SIGTERM ends a start stuck on a silent session bus or "
     "fontconfig", sigterm_while_starting),
    ("closed_stderr", "started with 2>&-: the website item fails and a field still turns red",
     closed_stderr),
    ("bad_scale", "a scale outside 1 to 4 (1 x 1 up to gigabytes), QT_SCALE_FACTOR alone or with "
     "the screens' factors or a font DPI: one line, status 1",
     bad_scale),
    ("sane_scale", "QT_SCALE_FACTOR 1, 1.25, 3 and 4: the window maps at that scale", sane_scale),
    ("no_screen", "linuxfb without a framebuffer: a message and status 1, no abort", no_screen),
    ("endless_style_sheet", "-stylesheet /dev/zero: out of memory told, status 1, no abort",
     endless_style_sheet),
    ("display_check", "the refusal names the chosen platform's display and the missing variable",
     display_check),
    ("wayland_session", "Wayland session with DISPLAY set: the window on X at its place",
     wayland_session),
    ("dpi_144_scaling_setting", "Xft.dpi 144: only a number in QT_ENABLE_HIGHDPI_SCALING "
     "rescales", dpi_144_scaling_setting),
]
