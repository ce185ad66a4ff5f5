#!/usr/bin/python3
"""The end-to-end harness: runs the built game, one case per call, under its own Xvfb with real
X input (xdotool) and X probes (python3-xlib), and through AT-SPI as a screen reader would.

usage: harness.py --list                 print each case's name and its ctest labels
       harness.py CASE PROGRAM           run one case against the built tallygrid
       harness.py --atspi CHECK          (the harness's own use) run one AT-SPI check, named
                                         module.function, against the game on the session bus

The cases are the rows of CASES in the cases_*.py files beside this one, each naming what it
checks; ctest registers them from --list.
"""

import importlib
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error, protocol

from expected import text

HERE = os.path.dirname(os.path.abspath(__file__))
TOPICS = ["cases_window", "cases_startup", "cases_assistive", "cases_desktop"]

WHITE = (255, 255, 255)
RED = (255, 0, 0)
BLACK = (0, 0, 0)
# A square's colour is read this far inside its top-left corner, clear of outline and digit.
CORNER_INSET = 6

# Where the window's parts are, in game pixels of the client area below the menu bar, as a
# player finds them: the frame's client area, the grid of 60-pixel squares from (56, 272) whose
# numbers cover the middle 40 pixels of each square's height, the sums left of and above it, the
# help memo and the two buttons.
CLIENT = (0, 0, 862, 635)
GRID_LEFT, GRID_TOP, CELL, LABEL_INSET, LABEL_HEIGHT = 56, 272, 60, 10, 40
HELP = (440, 272, 416, 245)
DONE = (762, 560, 94, 31)
SHOW = (762, 601, 94, 31)


def top_levels(x):
    """The mapped children of the root window, the top-level windows without a manager,
    listed with the server held, so that a closing popup cannot vanish in between."""
    x.grab_server()
    try:
        found = []
        for child in x.screen().root.query_tree().children:
            try:
                attributes = child.get_attributes()
            except error.XError:
                continue
            if attributes.map_state == X.IsViewable:
                found.append((child.id, attributes))
        return found
    finally:
        x.ungrab_server()
        x.sync()


def popups(x):
    """The mapped windows that bypass a window manager: the open menus."""
    return [w for w, attributes in top_levels(x) if attributes.override_redirect]


def square_rect(row, column):
    return (GRID_LEFT + CELL * column, GRID_TOP + CELL * row, CELL, CELL)


def number_rect(row, column):
    return (GRID_LEFT + CELL * column, GRID_TOP + LABEL_INSET + CELL * row, CELL, LABEL_HEIGHT)


class Failure(Exception):
    pass


def wait_until(seconds, predicate, *args):
    """Retries `predicate(*args)` every tenth of a second until it holds or `seconds` have
    passed; returns its last value. The deadline catches a hang, not a slow machine."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate(*args)
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(0.1)


def square_name(row, column):
    """A square as the player counts, from 1."""
    return f"row {row + 1}, column {column + 1}"


class Run:
    """One case's run: its work folder, its X server and session buses, the game, and the X
    probes. Every process it starts is a child it holds until it reaps it, so a signal it sends
    never reaches a process id that has come round again."""

    def __init__(self, case, program):
        self.case = case
        self.program = os.path.realpath(program)
        self.work = tempfile.mkdtemp()
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        self.helpers = []
        self.game = None
        self.x = None
        self.scale = 1
        self.client_top = None
        self.main_window = None

    # --- Failing and cleaning up -------------------------------------------------------------

    def path(self, name):
        return os.path.join(self.work, name)

    def read(self, name):
        try:
            with open(self.path(name), errors="replace") as file:
                return file.read()
        except FileNotFoundError:
            return ""

    def report(self):
        if self.game is not None and self.game.poll() is not None:
            print(f"(the game had exited with status {self.status()})", file=sys.stderr)
        if self.read("game.err"):
            print("--- tallygrid's error output:", file=sys.stderr)
            print(self.read("game.err"), end="", file=sys.stderr)

    def close(self):
        # A game still running here has failed its case already; it gets no chance to linger.
        if self.game is not None and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        if self.x is not None:
            self.x.close()
        for helper in reversed(self.helpers):
            if helper.poll() is None:
                helper.terminate()
            try:
                helper.wait(10)
            except subprocess.TimeoutExpired:
                helper.kill()
                helper.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def helper(self, command, log, **settings):
        """Starts a program the case needs beside the game (a server, a bus, a window manager)."""
        with open(self.path(log), "w") as out:
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=subprocess.STDOUT, env=self.env, **settings)
        self.helpers.append(process)
        return process

    # --- The X server ------------------------------------------------------------------------

    def helper_telling(self, command, log):
        """Starts a helper that writes a line of its own when it is ready (to the descriptor
        given for "{fd}" in its command), and returns that line; fails after 20 s."""
        reader, writer = os.pipe()
        self.helper([part.format(fd=writer) for part in command], log, pass_fds=[writer])
        os.close(writer)
        told = b""
        deadline = time.monotonic() + 20
        while not told.endswith(b"\n") and time.monotonic() < deadline:
            if select.select([reader], [], [], 0.5)[0]:
                chunk = os.read(reader, 256)
                if not chunk:
                    break
                told += chunk
        os.close(reader)
        return told.decode().strip()

    def start_xvfb(self, screen, *extra):
        """An X server of its own: Xvfb picks a free display and reports its number, so that
        parallel runs never collide."""
        number = self.helper_telling(["Xvfb", "-displayfd", "{fd}", "-screen", "0",
                                      f"{screen}x24", "-nolisten", "tcp", *extra], "xvfb.log")
        if not number.isdigit():
            raise Failure(f"Xvfb did not start: {self.read('xvfb.log')}")
        self.env["DISPLAY"] = f":{number}"
        self.x = display.Display(self.env["DISPLAY"])

    def set_dpi(self, dpi):
        """Xft.dpi for the programs that come; Xvfb must run with -noreset, or it drops the
        setting when xrdb disconnects."""
        self.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", what="xrdb could not set Xft.dpi")
        if f"Xft.dpi:\t{dpi}" not in self.run(["xrdb", "-query"]):
            raise Failure("Xft.dpi did not stay set")

    def run(self, command, input=None, what=None, seconds=20):
        """Runs a tool to its end in the case's environment and returns its output."""
        result = subprocess.run(command, input=input, capture_output=True, text=True,
                                env=self.env, timeout=seconds)
        if result.returncode != 0 and what is not None:
            raise Failure(f"{what}: {result.stderr.strip()}")
        return result.stdout

    def xdotool(self, *arguments, what=None):
        return self.run(["xdotool", *map(str, arguments)], what=what or f"xdotool {arguments}")

    # --- The game process --------------------------------------------------------------------

    def game_environment(self, settings):
        """The case's environment with settings NAME=VALUE, or -u NAME to unset one."""
        env = dict(self.env)
        settings = list(settings)
        while settings:
            setting = settings.pop(0)
            if setting == "-u":
                env.pop(settings.pop(0), None)
            else:
                name, _, value = setting.partition("=")
                env[name] = value
        return env

    def start_game(self, *settings, args=(), command=None):
        """Starts the game in the background with settings as for game_environment."""
        with open(self.path("game.out"), "w") as out, open(self.path("game.err"), "w") as err:
            self.game = subprocess.Popen(command or [self.program, *args],
                                         stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                         env=self.game_environment(settings))

    def status(self):
        """The game's exit status as a shell reports it: 128 + N for signal N."""
        code = self.game.poll()
        return code if code is None or code >= 0 else 128 - code

    def is_the_game(self):
        """Whether the game's process runs the program: until its exec it is still the fork
        that started it, whose signal handlers and descriptors are not the game's."""
        try:
            return os.readlink(f"/proc/{self.game.pid}/exe") == self.program
        except OSError:
            return False

    def catches_sigterm(self):
        """Whether the game has its own SIGTERM handler in place, which it installs only once
        its event loop runs (signal 15 is bit 14 of the caught-signals mask)."""
        if self.game.poll() is not None or not self.is_the_game():
            return False
        for line in self.read_proc("status").splitlines():
            if line.startswith("SigCgt:"):
                return bool(int(line.split()[1], 16) >> 14 & 1)
        return False

    def read_proc(self, name):
        try:
            with open(f"/proc/{self.game.pid}/{name}") as file:
                return file.read()
        except OSError:
            return ""

    def term_game(self):
        """A TERM, as a session's end sends it, once the game catches the signal."""
        if not wait_until(20, lambda: self.catches_sigterm() or self.game.poll() is not None):
            raise Failure("the game never caught SIGTERM")
        if self.game.poll() is None:
            self.game.terminate()

    def expect_exit_status(self, expected, after, seconds=20):
        try:
            self.game.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game still runs {seconds} s after {after}") from None
        if self.status() != expected:
            raise Failure(f"the game exited with status {self.status()} after {after}, "
                          f"expected {expected}")

    def game_still_running(self):
        if self.game.poll() is not None:
            raise Failure(f"the game ended unexpectedly with status {self.status()}")

    def expect_refusal(self, message_pattern, *settings, args=()):
        """Runs the game where it must refuse to start: status 1, a message, no crash."""
        try:
            result = subprocess.run([self.program, *args], stdin=subprocess.DEVNULL,
                                    capture_output=True, text=True, timeout=30,
                                    env=self.game_environment(settings))
        except subprocess.TimeoutExpired:
            raise Failure("the game neither started nor gave up within 30 s") from None
        with open(self.path("game.err"), "w") as err:
            err.write(result.stderr)
        status = result.returncode
        if status < 0:
            raise Failure(f"the game was killed by signal {-status} instead of exiting")
        if status != 1:
            raise Failure(f"the game exited with status {status}, expected 1")
        if not re.search(f"^tallygrid: .*{message_pattern}", result.stderr, re.MULTILINE):
            raise Failure(f"no message 'tallygrid: ...{message_pattern}...' on the error output")
        if result.stdout:
            raise Failure(f"unexpected standard output: {result.stdout}")
        return result.stderr

    # --- The game window ---------------------------------------------------------------------

    def search_window(self, title, seconds=20):
        """The one mapped window titled `title`, found as it appears."""
        found = self.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                          f"^{re.escape(title)}$"], seconds=seconds + 5).split()
        if not found:
            raise Failure(f"no window titled '{title}' appeared within {seconds} s")
        if len(found) != 1:
            raise Failure(f"expected one window titled '{title}', found {found}")
        return int(found[0])

    def geometry(self, window):
        """The window's X, Y, WIDTH and HEIGHT as xdotool reports them."""
        lines = self.xdotool("getwindowgeometry", "--shell", window).split()
        return {key: int(value) for key, value in (line.split("=") for line in lines)
                if key in ("X", "Y", "WIDTH", "HEIGHT")}

    def find_main_window(self):
        self.main_window = self.search_window(text("window_title"))
        width = self.geometry(self.main_window)["WIDTH"]
        if width != CLIENT[2] * self.scale:
            raise Failure(f"the window is {width} pixels wide, expected {CLIENT[2] * self.scale}")
        if not wait_until(20, self.locate_client_area):
            raise Failure("the grid was not drawn within 20 s")
        print(f"[{self.case}] window {self.main_window}, client area from y = {self.client_top}")

    def locate_client_area(self):
        """The menu bar's height depends on fonts and scale, so the client area is found in the
        picture: in the column just inside the first square's left edge, its top outline is the
        first black run directly followed by white."""
        left, top, _, _ = square_rect(0, 0)
        column = self.column(self.main_window, (left + CORNER_INSET) * self.scale)
        start = None
        for y, colour in enumerate(column):
            if colour == BLACK:
                start = y if start is None else start
            elif colour == WHITE and start is not None:
                self.client_top = start - top * self.scale
                return self.client_top >= 0
            else:
                start = None
        return False

    def window_point(self, x, y):
        """The window-pixel position of a client-area point given in game pixels."""
        return x * self.scale, self.client_top + y * self.scale

    def click_window(self, window, x, y):
        self.xdotool("mousemove", "--sync", "--window", window, x, y, "click", 1)

    def click_centre(self, rect):
        left, top, width, height = rect
        self.click_window(self.main_window, *self.window_point(left + width // 2,
                                                               top + height // 2))

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window, what="could not focus the window")

    def square_colour(self, row, column):
        left, top, _, _ = square_rect(row, column)
        return self.pixel(self.main_window,
                          *self.window_point(left + CORNER_INSET, top + CORNER_INSET))

    def expect_square(self, row, column, expected, when):
        if not wait_until(10, lambda: self.square_colour(row, column) == expected):
            raise Failure(f"the square at {square_name(row, column)} is "
                          f"{self.square_colour(row, column)} {when}, expected {expected}")

    def toggle_and_check(self, row, column):
        """Clicks the number of a square and checks that it, and none next to it, turns red."""
        self.expect_square(row, column, WHITE, "before the click")
        self.click_centre(number_rect(row, column))
        self.expect_square(row, column, RED, "after clicking its number")
        for r, c in [(row - 1, column), (row + 1, column), (row, column - 1), (row, column + 1)]:
            if 0 <= r < 5 and 0 <= c < 5 and self.square_colour(r, c) != WHITE:
                raise Failure(f"the square at {square_name(r, c)} turned "
                              f"{self.square_colour(r, c)} when {square_name(row, column)} "
                              "was clicked")

    # --- Other top-level windows -------------------------------------------------------------

    def dialogs(self):
        """The mapped dialogs of the game's window: transient for it, not bypassing a manager
        (popup menus are transient too, but do)."""
        return [w for w, attributes in self.top_levels() if not attributes.override_redirect
                and self.transient_for(w) == self.main_window]

    def popups(self):
        return popups(self.x)

    def press_done_and_dismiss_box(self):
        """Done always answers with a message box titled like the window; Return dismisses it."""
        self.click_centre(DONE)
        boxes = wait_until(10, self.dialogs)
        if len(boxes) != 1:
            raise Failure(f"expected one message box after Done, found {boxes}")
        title = self.window_name(boxes[0])
        if title != text("window_title"):
            raise Failure(f"the message box is titled '{title}', expected '{text('window_title')}'")
        self.xdotool("windowfocus", "--sync", boxes[0], "key", "Return",
                     what="could not focus the message box")
        if not wait_until(10, lambda: not self.dialogs()):
            raise Failure("the message box is still open after Return")
        self.game_still_running()

    def exit_through_menu(self):
        """Opens the Puzzle menu (the first in the menu bar) and clicks Exit, its second and
        last item."""
        self.click_window(self.main_window, 12 * self.scale, self.client_top // 2)
        menus = wait_until(10, self.popups)
        if len(menus) != 1:
            raise Failure(f"expected one open menu, found {menus}")
        size = self.geometry(menus[0])
        self.click_window(menus[0], size["WIDTH"] // 2, size["HEIGHT"] * 3 // 4)
        self.expect_exit_status(0, "Puzzle > Exit")

    def choose_help_website(self):
        """Alt opens the menu bar at Puzzle; Help is two to the right, the website its second
        item."""
        self.focus(self.main_window)
        self.xdotool("key", "--clearmodifiers", "alt")
        self.xdotool("key", "Right", "Right", "Down", "Down", "Return")

    def close_window(self, window=None):
        """What a window manager sends for the close box: WM_DELETE_WINDOW."""
        target = self.x.create_resource_object("window", window or self.main_window)
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        event = protocol.event.ClientMessage(
            window=target, client_type=protocols,
            data=(32, [self.x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        target.send_event(event, event_mask=X.NoEventMask)
        self.x.sync()

    def close_and_expect_exit(self):
        self.close_window()
        self.expect_exit_status(0, "WM_DELETE_WINDOW")

    # --- X probes ----------------------------------------------------------------------------

    def window(self, window):
        return self.x.create_resource_object("window", window)

    def pixels(self, window, x, y, width, height):
        """The window's pixels in a block, row by row, as (R, G, B) of 8 bits each."""
        image = self.window(window).get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data if isinstance(image.data, bytes) else image.data.encode("latin-1")
        stride = len(data) // height
        # The server's 24-bit TrueColor pixels, 32 bits each, least significant byte first.
        return [tuple(data[row * stride + 4 * column + offset] for offset in (2, 1, 0))
                for row in range(height) for column in range(width)]

    def pixel(self, window, x, y):
        return self.pixels(window, x, y, 1, 1)[0]

    def column(self, window, x):
        return self.pixels(window, x, 0, 1, self.window(window).get_geometry().height)

    def text_lines(self, window, from_x):
        """The runs of rows holding a dark pixel right of from_x (lines of text, dark being
        black text as a style antialiases it, not the grey of frames and shadows), each as
        (top, bottom, left, right)."""
        geometry = self.window(window).get_geometry()
        width, height = geometry.width, geometry.height
        picture = self.pixels(window, 0, 0, width, height)
        lines, line = [], None
        for y in range(height + 1):
            dark = [x for x in range(from_x, width) if y < height and
                    max(picture[y * width + x]) < 96] if y < height else []
            if dark:
                line = (y, y, dark[0], dark[-1]) if line is None else \
                    (line[0], y, min(line[2], dark[0]), max(line[3], dark[-1]))
            elif line is not None:
                lines.append(line)
                line = None
        return lines

    def top_levels(self):
        return top_levels(self.x)

    def transient_for(self, window):
        try:
            owner = self.window(window).get_wm_transient_for()
        except error.XError:
            return None
        return owner.id if owner else None

    def window_name(self, window):
        return self.xdotool("getwindowname", window).rstrip("\n")

    def clipboard(self):
        """The clipboard's text, asked of its owner; fails when there is none within 5 s."""
        window = self.x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        prop = self.x.intern_atom("HARNESS_CLIPBOARD")
        window.convert_selection(self.x.intern_atom("CLIPBOARD"), self.x.intern_atom("UTF8_STRING"),
                                 prop, X.CurrentTime)
        self.x.flush()
        for event in self.events(5):
            if event.type == X.SelectionNotify:
                if event.property == X.NONE:
                    raise Failure("the clipboard holds no text")
                value = window.get_full_property(prop, X.AnyPropertyType)
                return value.value.decode() if isinstance(value.value, bytes) else value.value
        raise Failure("no answer from the clipboard's owner")

    def events(self, seconds):
        """The X events that come within `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.x.pending_events():
                yield self.x.next_event()
            select.select([self.x.fileno()], [], [], 0.1)

    def listen_for_startup_messages(self):
        """From now on, the startup-notification messages sent to the root window arrive here."""
        self.x.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
        self.x.sync()

    def startup_message(self, seconds):
        """The first startup-notification message: 20-byte pieces, the first of type
        _NET_STARTUP_INFO_BEGIN and the rest _NET_STARTUP_INFO, until a NUL ends the text."""
        begin = self.x.intern_atom("_NET_STARTUP_INFO_BEGIN")
        more = self.x.intern_atom("_NET_STARTUP_INFO")
        message = None
        for event in self.events(seconds):
            if event.type != X.ClientMessage or event.data[0] != 8:
                continue
            if event.client_type == begin:
                message = b""
            elif event.client_type != more or message is None:
                continue
            piece = bytes(event.data[1])
            if b"\0" in piece:
                return (message + piece.split(b"\0")[0]).decode()
            message += piece
        return None

    # --- Assistive technology ----------------------------------------------------------------

    def start_accessibility_bus(self):
        """A private session bus with its own accessibility bus, so that the check reaches this
        game only."""
        address = self.helper_telling(["dbus-daemon", "--session", "--nofork",
                                       "--print-address={fd}"], "dbus.log")
        if not address:
            raise Failure(f"dbus-daemon did not start: {self.read('dbus.log')}")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # A desktop's own accessibility bus must not be reached instead.
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.helper(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "atspi.log")
        if not wait_until(20, lambda: self.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], seconds=10) != ""):
            raise Failure(f"the accessibility bus did not start: {self.read('atspi.log')}")

    def play_through_atspi(self, check):
        """Starts the game on a private accessibility bus and plays it with an AT-SPI check
        (module.function beside this file), which ends it with Puzzle > Exit or its close box."""
        self.start_xvfb("1280x1024")
        self.start_accessibility_bus()
        self.start_game("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")
        self.find_main_window()
        # No window manager gives the window the keyboard; a player's desktop would.
        self.focus(self.main_window)
        # Debian's own Python, the one python3-pyatspi is installed for. A check that closes the
        # window as its window manager would is told the window.
        env = dict(self.env, TALLYGRID_MAIN_WINDOW=str(self.main_window))
        try:
            result = subprocess.run(["/usr/bin/python3", "-B", os.path.abspath(__file__),
                                     "--atspi", check], env=env, capture_output=True,
                                    text=True, timeout=50)
        except subprocess.TimeoutExpired as timeout:
            print(timeout.stdout or "", timeout.stderr or "", sep="")
            raise Failure("the AT-SPI check did not finish within 50 s") from None
        print(result.stdout, result.stderr, sep="", end="")
        if result.returncode != 0:
            raise Failure(f"the AT-SPI check failed with status {result.returncode}")
        self.expect_exit_status(0, "the game ended through AT-SPI or its close box")

    # --- Window managers ---------------------------------------------------------------------

    def start_window_manager(self):
        """openbox on the case's display, once it manages the screen."""
        self.helper(["openbox", "--sm-disable"], "openbox.log")
        if not wait_until(20, lambda: "window id" in self.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])):
            raise Failure(f"openbox did not start: {self.read('openbox.log')}")


def cases():
    """Every case, from the topics' tables: name -> (labels, what it checks, run)."""
    table = {}
    sys.path.insert(0, HERE)
    for topic in TOPICS:
        for name, description, run in importlib.import_module(topic).CASES:
            if name in table:
                raise SystemExit(f"harness: case {name} appears twice")
            table[name] = (["e2e", topic.removeprefix("cases_")], description, run)
    return table


def run_atspi_check(check):
    """In a process of its own (pyatspi reads the session bus when imported): one check against
    the game on the accessibility bus."""
    sys.path.insert(0, HERE)
    module, _, function = check.partition(".")
    checks = importlib.import_module(module)
    import atspi_check
    return atspi_check.play(getattr(checks, function))


def main():
    if sys.argv[1:] == ["--list"]:
        for name, (labels, _, _) in cases().items():
            print(name, ",".join(labels))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "--atspi":
        return run_atspi_check(sys.argv[2])
    table = cases()
    if len(sys.argv) != 3 or sys.argv[1] not in table:
        print(__doc__, file=sys.stderr)
        return 2
    name, program = sys.argv[1:]
    # A TERM (ctest's timeout, an interrupted run) still ends the case's processes.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    run = Run(name, program)
    try:
        table[name][2](run)
    except Failure as failure:
        print(f"FAIL [{name}]: {failure}", file=sys.stderr)
        run.report()
        return 1
    finally:
        run.close()
    print(f"PASS [{name}]")
    return 0


if __name__ == "__main__":
    # The cases import this file as harness; they must meet the same Failure and Run.
    sys.modules["harness"] = sys.modules[__name__]
    sys.exit(main())
