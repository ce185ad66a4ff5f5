"""Plays the running game as a screen reader would, through the real AT-SPI bridge: the helpers
the AT-SPI checks share, and the first check (check_presses), run by harness.py.

check_presses presses a field and hears its checked state and the announcement, presses a menu
item that opens a box and gets its answer while the box is open, and presses Puzzle > New while
Done's box is open, which must change nothing. play() ends the game with Puzzle > Exit. Every
wait is bounded.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from expected import pattern, text

# The whole check must end well inside the test's own time limit.
DEADLINE = time.monotonic() + 40


class Failure(Exception):
    pass


def pump(seconds):
    """Lets events arrive for the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(what, predicate, seconds=10):
    end = min(time.monotonic() + seconds, DEADLINE)
    while True:
        try:
            value = predicate()
        except GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            raise Failure(f"{what}: not within {seconds} s")
        pump(0.05)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node, depth=0):
    """Every object below `node`; the game's tree is small and shallow."""
    if depth > 12:
        return
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and (name is None or re.fullmatch(name, node.name)):
            return node
    return None


def has(node, state):
    return node.getState().contains(state)


def action_index(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise Failure(f'"{node.name}" offers {names}, not {action}')
    return actions, names.index(action)


def do(node, action="Press"):
    """Performs an action. A game that held the answer back (until a box it opened was closed)
    leaves the bus to give up on the call, which ends in an error here."""
    actions, index = action_index(node, action)
    try:
        actions.doAction(index)
    except GLib.Error as error:
        raise Failure(f'"{node.name}" did not answer its {action}: {error.message}') from None


def game_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in children(app):
            if window is not None and window.getRole() == pyatspi.ROLE_FRAME and \
                    window.name == text("window_title"):
                return app, window
    return None


def boxes(app):
    """The game's open message boxes."""
    return [w for w in children(app) if w is not None and
            w.getRole() != pyatspi.ROLE_FRAME and has(w, pyatspi.STATE_SHOWING)]


def menu_item(window, path):
    """A menu item reached through the menu bar by its captions, e.g. ["Help", "About"]."""
    node = find(window, pyatspi.ROLE_MENU_BAR, None)
    for caption in path:
        found = None
        for candidate in descendants(node):
            if candidate.getRole() == pyatspi.ROLE_MENU_ITEM and candidate.name == caption:
                found = candidate
                break
        if found is None:
            raise Failure(f"no menu item {' > '.join(path)}")
        node = found
    return node


def fields(window):
    return [node for node in descendants(window) if node.getRole() == pyatspi.ROLE_CHECK_BOX]


def field(window, row, column):
    found = find(window, pyatspi.ROLE_CHECK_BOX,
                 pattern("field_name", row=str(row), column=str(column), number="[1-9]"))
    if found is None:
        raise Failure(f"no check box for row {row}, column {column}")
    return found


def row(node):
    return int(re.fullmatch(pattern("field_name", row=r"(\d+)", column=r"\d+", number=r"\d+"),
                            node.name).group(1))


def bottom_row(window):
    return max(row(node) for node in fields(window))


def centre(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2


def x_click(node, repeat=1, delay_ms=0):
    """Real X clicks at the middle of `node`, through the X server's test extension."""
    x, y = centre(node)
    # The server takes the test extension's motion before the click; --sync would wait forever
    # for a pointer that is already there.
    subprocess.run(["xdotool", "mousemove", str(x), str(y),
                    "click", "--repeat", str(repeat), "--delay", str(delay_ms), "1"],
                   check=True, timeout=10)


def snapshot(window):
    """What a screen reader can learn of the puzzle and the buttons."""
    return ([(f.name, has(f, pyatspi.STATE_CHECKED)) for f in fields(window)],
            [(b.name, has(b, pyatspi.STATE_SENSITIVE))
             for b in descendants(window) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON])


def button(window, caption):
    found = find(window, pyatspi.ROLE_PUSH_BUTTON, re.escape(caption))
    if found is None:
        raise Failure(f"no {caption} button")
    return found


def close_box(app, box):
    ok = find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
    if ok is None:
        raise Failure(f'the box "{box.name}" has no OK button')
    do(ok)
    wait_for(f'the box "{box.name}" to close', lambda: not boxes(app))


def place(node):
    """A field's place, "Row 2, column 3", which its name keeps through a new deal."""
    return node.name.split(":")[0]


def toggles_at(heard, where):
    return sum(1 for kind, name, _ in heard if kind == "checked" and name.split(":")[0] == where)


class Barrier:
    """Proves that the game has handled everything sent to it before, by the routes given:
    "press" (AT-SPI calls, answered or on this connection) and "click" (real X input). The game
    runs commands one at a time in the order they arrive, whatever the route, and drops what
    reaches an open box; so once a field toggled now by each route has changed, all that came
    before it has run. The fields are in the bottom row, below where the game's boxes open, so
    that a real click sent while one is open lands on the window, not on the box."""

    clicks = 0
    # When each field was last toggled by a barrier, at the latest: the next toggle of it comes
    # at a person's pace, as one within 40 ms of it would be taken for a repeat.
    sent = {}

    def __init__(self, window, routes):
        bottom = bottom_row(window)
        # A press's field, and one of the others in turn for each click, so that a click dropped
        # by a box has no repeat in the next barrier's (the two may reach the game together).
        Barrier.clicks += 1
        columns = {"press": bottom, "click": 1 + Barrier.clicks % (bottom - 1)}
        self.nodes = {route: field(window, bottom, columns[route]) for route in routes}
        self.places = {route: place(node) for route, node in self.nodes.items()}

    def toggle(self, app, heard, ended=None):
        """Toggles the fields and waits until each has changed. Returns the first box found open
        before then (its toggle dropped or waiting behind it), or "ended" once `ended()` says the
        game has ended; else None."""
        counts = {route: toggles_at(heard, where) for route, where in self.places.items()}
        for route, node in self.nodes.items():
            gap = Barrier.sent.get(self.places[route], 0) + 0.1 - time.monotonic()
            if gap > 0:
                pump(gap)
            try:
                if route == "press":
                    actions, index = action_index(node, "Press")
                    actions.doAction(index)
                else:
                    x_click(node)
            except (GLib.Error, NotImplementedError) as error:
                # A game on its way out has left the bus before its process ends: its objects
                # no longer offer their interfaces. The wait below tells whether it ended.
                if ended is None:
                    raise Failure(f'"{self.places[route]}" did not answer: {error}') from None
                break
            Barrier.sent[self.places[route]] = time.monotonic()

        def outcome():
            if ended is not None and ended():
                return "ended"
            box = next(iter(boxes(app)), None)
            if box is not None:
                return box
            return all(toggles_at(heard, where) > counts[route]
                       for route, where in self.places.items())
        found = wait_for(f"the barrier's toggles of {sorted(self.places.values())}", outcome)
        if found is True:
            for where in self.places.values():
                Barrier.sent[where] = time.monotonic()
            return None
        return found


def settle(app, heard, barrier, ended=None):
    """A barrier whose fields are then set back, so that the marks are as they were. Returns the
    box or "ended" that came first, as Barrier.toggle does."""
    found = barrier.toggle(app, heard, ended)
    if found is None:
        found = barrier.toggle(app, heard, ended)
        if found is not None and found != "ended":
            raise Failure(f'a box opened while the barrier\'s fields were set back: "{found.name}"')
    return found


def check_field_press(window, heard):
    field = find(window, pyatspi.ROLE_CHECK_BOX,
                 pattern("field_name", row="1", column="1", number="[1-9]"))
    if field is None:
        raise Failure("no check box for row 1, column 1")
    row_sum = find(window, pyatspi.ROLE_LABEL,
                   pattern("row_sum_name", line="1", value=r"\d+")).name.split(": ")[1]
    column_sum = find(window, pyatspi.ROLE_LABEL,
                      pattern("column_sum_name", line="1", value=r"\d+")).name.split(": ")[1]
    expected = text("field_description", row_sum=row_sum, column_sum=column_sum)
    if field.description != expected:
        raise Failure(f'row 1, column 1 is described "{field.description}", not "{expected}"')
    action_index(field, "Toggle")
    if has(field, pyatspi.STATE_CHECKED):
        raise Failure("row 1, column 1 is checked before any press")

    heard.clear()
    do(field)
    announcement = f"{field.name}, {text('mark_excluded')}"
    wait_for("the checked event of row 1, column 1",
             lambda: ("checked", field.name, 1) in heard)
    wait_for(f'the announcement "{announcement}"', lambda: announcement in announced(heard))
    if not has(field, pyatspi.STATE_CHECKED):
        raise Failure("row 1, column 1 is not checked after a press")
    checked_at = heard.index(("checked", field.name, 1))
    if heard.index((ANNOUNCED_AS, announcement, 1)) < checked_at:
        raise Failure("the announcement came before the checked state changed")
    print(f'pressed row 1, column 1: checked, announced "{announcement}"')


def check_menu_press_answers(app, window):
    do(menu_item(window, ["Help", "About"]))
    box = wait_for("the About box", lambda: next(iter(boxes(app)), None))
    if box.name != text("about_title"):
        raise Failure(f'Help > About opened "{box.name}"')
    print("Help > About answered, its box then open")
    close_box(app, box)
    done = button(window, "Done")
    wait_for("the keyboard focus back on Done after the About box",
             lambda: has(window, pyatspi.STATE_ACTIVE) and has(done, pyatspi.STATE_FOCUSED), 5)


def check_new_inside_done_box(app, window, heard):
    done = button(window, "Done")
    before = snapshot(window)
    do(done)
    box = wait_for("Done's box", lambda: next(iter(boxes(app)), None))
    verdict = find(box, pyatspi.ROLE_LABEL,
                   f"{pattern('verdict_unsolved')}|{pattern('verdict_solved')}")
    if verdict is None:
        raise Failure("Done's box says neither solved nor not solved")
    failed = verdict.name == text("verdict_unsolved")

    # Inside the box: New, Done again and a field press, all of which must come to nothing. The
    # game answers each once it has handled it, and these questions after whatever it posted.
    do(menu_item(window, ["Puzzle", "New"]))
    do(done)
    do(fields(window)[1])
    if len(boxes(app)) != 1:
        raise Failure(f"{len(boxes(app))} boxes open after pressing Done inside Done's box")
    if snapshot(window) != before:
        raise Failure("presses inside Done's box changed the window")
    heard.clear()
    close_box(app, box)
    # Done has the focus back before its command greys it, so a screen reader hears
    # "Done push button grayed".
    wait_for("the focus back on Done after its box", lambda: ("focused", "Done", 1) in heard, 5)
    # A press kept behind the box instead of dropped would have run before a barrier's.
    box = settle(app, heard, Barrier(window, ["press"]))
    if box is not None:
        raise Failure(f"\"{box.name}\" opened after Done's box: a press inside it was kept")
    if snapshot(window)[0] != before[0]:
        raise Failure("presses inside Done's box changed the marks once it had closed")

    after = dict(snapshot(window)[1])
    if after.get("Done") or after.get("Show") != failed:
        raise Failure(f"after Done's box: {after}, the puzzle {'failed' if failed else 'solved'}")
    print("Puzzle > New, Done and a field pressed inside Done's box changed nothing; "
          "the focus went back to Done")

    # Pressed again once the box is closed, New deals a fresh puzzle that can be checked.
    do(menu_item(window, ["Puzzle", "New"]))
    wait_for("New to deal a puzzle that Done can check",
             lambda: dict(snapshot(window)[1]) == {"Done": True, "Show": False})
    if any(checked for _, checked in snapshot(window)[0]):
        raise Failure("the fresh puzzle has marks")


# What a screen reader hears of the game: focus changes, notifications, announcements and checked
# changes. The bridge learns of them in this order, so hearing a toggle's (its message and its
# checked change, the last) shows it has learnt of them all.
EVENTS = ("object:state-changed:focused", "object:state-changed:showing", "object:announcement",
          "object:state-changed:checked")

# How the game's announcements reach AT-SPI with the Qt it was built with (CMake passes the
# version): from Qt 6.8 on as announcement signals, before that as a notification that appears.
QT_VERSION = tuple(int(part) for part in os.environ["TALLYGRID_QT_VERSION"].split(".")[:2])
ANNOUNCED_AS = "announcement" if QT_VERSION >= (6, 8) else "notification"


def announced(heard):
    """The messages announced so far. The other route must stay silent: a screen reader would
    speak a message that came both ways twice."""
    other = [event for event in heard if event[0] in ("announcement", "notification") and
             event[0] != ANNOUNCED_AS]
    if other:
        raise Failure(f"with Qt {'.'.join(map(str, QT_VERSION))} the game announced through "
                      f"{other[0][0]}s too: {other}")
    return [name for kind, name, shown in heard if kind == ANNOUNCED_AS and shown]


def recorder(heard):
    """A listener that appends each event of EVENTS to `heard` as (kind, name, detail)."""
    def listen(event):
        try:
            role = event.source.getRole()
            name = event.source.name
        except GLib.Error:
            return
        if event.type.startswith("object:state-changed:checked"):
            heard.append(("checked", name, event.detail1))
        elif event.type.startswith("object:state-changed:focused"):
            heard.append(("focused", name, event.detail1))
        elif event.type.startswith("object:state-changed:showing") and \
                role == pyatspi.ROLE_NOTIFICATION:
            heard.append(("notification", name, event.detail1))
        elif event.type.startswith("object:announcement"):
            heard.append(("announcement", str(event.any_data), 1))
    return listen


def wait_until_heard(app, window, heard):
    """Waits until the game's bridge sends what `heard` listens for: it learns of a new listener
    through the registry, in its own time. A field is toggled and set back, each time heard with
    its message; then the message is taken away (by choosing the puzzle size already chosen), as
    at the start, and `heard` is emptied."""
    barrier = Barrier(window, ["press"])
    for word in [text("mark_excluded"), text("mark_unmarked")]:
        if barrier.toggle(app, heard) is not None:
            raise Failure("a box opened while the listener was tried")
        message = f"{barrier.nodes['press'].name}, {word}"
        wait_for(f'the message "{message}"', lambda m=message: m in announced(heard))
    size = next(item for item in (menu_item(window, ["Options", "Puzzle size", f"{n} x {n}"])
                                  for n in (4, 5, 6)) if has(item, pyatspi.STATE_CHECKED))
    count = len(heard)
    do(size)
    if ANNOUNCED_AS == "notification":
        wait_for("the message to go",
                 lambda: ("notification", 0) in [event[::2] for event in heard[count:]])
    heard.clear()


def play(checks):
    """Finds the game, runs `checks(app, window, heard)` while listening, and ends the game with
    Puzzle > Exit unless the checks ended it; returns the exit status for this script."""
    heard = []
    listen = recorder(heard)
    pyatspi.Registry.registerEventListener(listen, *EVENTS)
    try:
        app, window = wait_for("the game on the accessibility bus", game_window, 30)
        wait_until_heard(app, window, heard)
        # A check that ended the game itself returns True.
        if not checks(app, window, heard):
            do(menu_item(window, ["Puzzle", "Exit"]))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        pyatspi.Registry.deregisterEventListener(listen, *EVENTS)
    return 0


def check_presses(app, window, heard):
    check_field_press(window, heard)
    check_menu_press_answers(app, window)
    check_new_inside_done_box(app, window, heard)
