#!/usr/bin/env python3
"""A screen reader's harder cases, through the real AT-SPI bridge and real X input.

usage: atspi_assistive.py repeats|order|announcements

repeats: a Press on a field and a real X click on it that land together toggle it once; two real
clicks 100 ms apart toggle it twice. order: Done pressed and New pressed right after it, both
before the game gets to run: Done's box comes first, and New runs once it has closed, leaving an
Open round. announcements: what is heard after a failed check, after Show and after New.
"""

import os
import signal
import subprocess
import sys

import pyatspi
from gi.repository import Gio, GLib

import atspi_check as at
from atspi_check import Failure


def toggles(heard, name):
    return [event for event in heard if event[:2] == ("checked", name)]


def centre(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2


def x_click(node, repeat=1, delay_ms=0):
    """Real X clicks at the middle of `node`, through the X server's test extension."""
    x, y = centre(node)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y),
                    "click", "--repeat", str(repeat), "--delay", str(delay_ms), "1"],
                   check=True, timeout=10)


class Together:
    """Presses that arrive together, as two quick presses do on a busy desktop: the game is held
    stopped while they are sent, as plain D-Bus calls whose answers are collected later (a
    stopped game answers nothing), together with any real clicks, and then let go."""

    def __init__(self, app):
        self.pid = app.get_process_id()
        address = Gio.bus_get_sync(Gio.BusType.SESSION, None).call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.answers = []

    def send(self, presses=(), clicks=()):
        """Presses the nodes `presses` and clicks the nodes `clicks`, in that order."""
        # Everything that asks the game comes first: a stopped game would not answer.
        calls = [(node.app.bus_name, node.path, at.action_index(node, "Press")[1],
                  node.name) for node in presses]
        points = [centre(node) for node in clicks]
        os.kill(self.pid, signal.SIGSTOP)
        try:
            for bus_name, path, index, name in calls:
                self.bus.call(bus_name, path, "org.a11y.atspi.Action", "DoAction",
                              GLib.Variant("(i)", (index,)), GLib.VariantType("(b)"),
                              Gio.DBusCallFlags.NONE, 10000, None, self.answered, name)
            self.bus.flush_sync(None)
            for x, y in points:
                subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                               check=True, timeout=10)
        finally:
            os.kill(self.pid, signal.SIGCONT)
        at.wait_for(f"answers to {len(calls)} presses", lambda: len(self.answers) >= len(calls))
        failed = [f"{name}: {error}" for name, error in self.answers if error]
        if failed:
            raise Failure(f"presses failed: {failed}")

    def answered(self, bus, result, name):
        try:
            bus.call_finish(result)
            self.answers.append((name, None))
        except GLib.Error as error:
            self.answers.append((name, error.message))


def field(window, row, column):
    found = at.find(window, pyatspi.ROLE_CHECK_BOX, rf"Row {row}, column {column}: [1-9]")
    if found is None:
        raise Failure(f"no check box for row {row}, column {column}")
    return found


def check_repeats(app, window, heard):
    # A Press and a real click that land together: one toggle. A real click on another field
    # afterwards marks the point where the game has taken both.
    first, witness = field(window, 1, 1), field(window, 2, 2)
    Together(app).send(presses=[first], clicks=[first])
    x_click(witness)
    at.wait_for("the click on row 2, column 2", lambda: toggles(heard, witness.name))
    if len(toggles(heard, first.name)) != 1 or not at.has(first, pyatspi.STATE_CHECKED):
        raise Failure(f"a Press and a click together toggled row 1, column 1 "
                      f"{len(toggles(heard, first.name))} times: {toggles(heard, first.name)}")
    print("a Press and a real click landing together toggled the field once")

    # A person's double click, 100 ms apart: two toggles.
    second = field(window, 3, 3)
    x_click(second, repeat=2, delay_ms=100)
    at.wait_for("two toggles of row 3, column 3", lambda: len(toggles(heard, second.name)) >= 2)
    if at.has(second, pyatspi.STATE_CHECKED):
        raise Failure("row 3, column 3 is checked after two clicks")
    print("two real clicks 100 ms apart toggled the field twice")


def check_order(app, window, heard):
    done = at.button(window, "Done")
    before = at.snapshot(window)
    Together(app).send(presses=[done, at.menu_item(window, ["Puzzle", "New"])])
    box = at.wait_for("Done's box", lambda: next(iter(at.boxes(app)), None))
    if at.find(box, pyatspi.ROLE_LABEL, r"Sorry.*") is None:
        raise Failure("Done's box does not say that the unmarked puzzle is not solved")
    if at.snapshot(window)[0] != before[0]:
        raise Failure("New ran before Done's box")
    at.close_box(app, box)
    at.wait_for("New after Done's box",
                lambda: "New 5 x 5 puzzle, highlight excluded numbers" in at.announced(heard))
    buttons = dict(at.snapshot(window)[1])
    if buttons != {"Done": True, "Show": False}:
        raise Failure(f"after Done, then New: {buttons}, not an Open round")
    print("Done, then New pressed together: Done's box first, then New, the round Open")


def check_announcements(app, window, heard):
    at.do(at.button(window, "Done"))
    box = at.wait_for("Done's box", lambda: next(iter(at.boxes(app)), None))
    at.close_box(app, box)
    offered = "Not solved. Show is now available to reveal the solution"
    at.wait_for(f'"{offered}"', lambda: offered in at.announced(heard))

    at.do(at.button(window, "Show"))
    at.wait_for("the revealed marks", lambda: any(at.has(f, pyatspi.STATE_CHECKED)
                                                  for f in at.fields(window)))
    marked = sum(at.has(f, pyatspi.STATE_CHECKED) for f in at.fields(window))
    revealed = f"Solution shown: {marked} fields excluded"
    at.wait_for(f'"{revealed}"', lambda: revealed in at.announced(heard))

    at.do(at.menu_item(window, ["Options", "Puzzle size", "4 x 4"]))
    at.do(at.menu_item(window, ["Options", "Number selection", "Highlight included numbers"]))
    at.do(at.menu_item(window, ["Puzzle", "New"]))
    dealt = "New 4 x 4 puzzle, highlight included numbers"
    at.wait_for(f'"{dealt}"', lambda: dealt in at.announced(heard))
    print(f'heard "{offered}", "{revealed}" and "{dealt}"')


CHECKS = {"repeats": check_repeats, "order": check_order, "announcements": check_announcements}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in CHECKS:
        print(__doc__, file=sys.stderr)
        return 2
    return at.play(CHECKS[sys.argv[1]])


if __name__ == "__main__":
    sys.exit(main())
