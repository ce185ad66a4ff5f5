"""A screen reader's harder cases, through the real AT-SPI bridge and real X input; each check_
function is one case's check, run by harness.py.

repeats: a Press on a field and a real X click on it that land together toggle it once; two real
clicks 100 ms apart toggle it twice. order: Done pressed and New pressed right after it, both
before the game gets to run, with and without a real X click on Done landing after them: Done's
box comes first and judges the marked puzzle, New runs once it has closed, and the fresh round is
left Open, every time. done_then_click: Done pressed on a solved puzzle and a real click on a
field 10 ms later: Done judges the marks as they were when it arrived. (about|done)_...: About or
Done pressed and the close box or Puzzle > Exit sent with it: the close box and Exit alike wait
behind the box, or reach it once open and are dropped. ends_while_box_open: the same, sent 20 ms
after the box opened: dropped alike, each of the four. box_storm: About and Source and
copyright pressed alternately 1,000 times as fast as the bus takes them: never two boxes open.
announcements: what is heard after a failed check, after Show and after New.
"""

import os
import re
import signal
import subprocess
import time

import pyatspi
from gi.repository import Gio, GLib

import atspi_check as at
from atspi_check import Failure, centre, field, x_click
from expected import pattern, text


def toggles(heard, name):
    return [event for event in heard if event[:2] == ("checked", name)]


def process_ended(pid):
    """Whether the game's process has exited (its parent may not have reaped it yet)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split()[2] == "Z"
    except (FileNotFoundError, ProcessLookupError):
        # Gone, or reaped between the open and the read.
        return True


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

    def send(self, presses=(), clicks=(), then=None, may_end=False):
        """Presses the nodes `presses` and clicks the nodes `clicks`, in that order, and runs
        `then` last, all while the game is stopped. With `may_end`, what is sent may end the
        game before a press is answered: a press left unanswered by a game that has ended is
        no failure."""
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
                subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                               check=True, timeout=10)
            if then is not None:
                then()
        finally:
            os.kill(self.pid, signal.SIGCONT)
        at.wait_for(f"answers to {len(calls)} presses", lambda: len(self.answers) >= len(calls))
        failed = [f"{name}: {error}" for name, error in self.answers if error]
        if failed and may_end:
            at.wait_for(f"the game to end, having left unanswered: {failed}",
                        lambda: process_ended(self.pid))
        elif failed:
            raise Failure(f"presses failed: {failed}")

    def answered(self, bus, result, name):
        try:
            bus.call_finish(result)
            self.answers.append((name, None))
        except GLib.Error as error:
            self.answers.append((name, error.message))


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
    # Each trial starts from a fresh, unmarked puzzle (which no deal solves) in an Open round.
    # The bus and the X server give no order between the presses, the click and the moment Done's
    # posted command opens its box: New may still reach the game before the box (and run behind
    # it), or only into the box (and be dropped), with or without the click. Either way Done
    # judges the puzzle the presses were made on, once, and a fresh round is Open.
    dealt = 0
    for trial, with_click in enumerate([False, True] * 3):
        done = at.button(window, "Done")
        before = at.snapshot(window)
        heard.clear()
        Together(app).send(presses=[done, at.menu_item(window, ["Puzzle", "New"])],
                           clicks=[done] if with_click else [])
        box = at.wait_for("Done's box", lambda: next(iter(at.boxes(app)), None))
        if at.find(box, pyatspi.ROLE_LABEL, pattern("verdict_unsolved")) is None:
            raise Failure(f"trial {trial}: Done's box does not say that the unmarked puzzle is "
                          "not solved")
        if at.snapshot(window)[0] != before[0]:
            raise Failure(f"trial {trial}: New ran before Done's box")
        at.close_box(app, box)
        # Whatever was still to come has come once a barrier by the routes the presses and the
        # click took has passed: a second Done would have opened its box before it.
        routes = ["press", "click"] if with_click else ["press"]
        if at.settle(app, heard, at.Barrier(window, routes)) is not None:
            raise Failure(f"trial {trial}: a second box opened: Done was judged twice")
        fresh = at.snapshot(window)[0] != before[0]
        buttons = dict(at.snapshot(window)[1])
        if fresh and buttons != {"Done": True, "Show": False}:
            raise Failure(f"trial {trial}: the fresh puzzle was left {buttons}, not Open")
        if not fresh:
            # The judged puzzle stays; the next trial needs a fresh one.
            at.do(at.menu_item(window, ["Puzzle", "New"]))
            at.wait_for("New", lambda: dict(at.snapshot(window)[1]) == {"Done": True,
                                                                        "Show": False})
        dealt += fresh
    print(f"Done, then New pressed together, 3 times alone and 3 times with a real click on Done "
          f"landing with them: Done's box first, judging the marked puzzle, once each; the "
          f"fresh round Open ({dealt} of 6 dealt behind the box)")


def solution(window):
    """Marks that solve the puzzle on screen, in the excluded mode, found from what a screen
    reader reads: the fields' numbers and the sums."""
    numbers = {}
    for node in at.fields(window):
        row, column, number = map(int, re.fullmatch(
            pattern("field_name", row=r"(\d)", column=r"(\d)", number=r"(\d)"), node.name).groups())
        numbers[row - 1, column - 1] = (number, node)
    size = max(row for row, _ in numbers) + 1
    sums = {}
    for node in at.descendants(window):
        for line, name in [("Row", "row_sum_name"), ("Column", "column_sum_name")]:
            found = node.getRole() == pyatspi.ROLE_LABEL and \
                re.fullmatch(pattern(name, line=r"(\d)", value=r"(\d+)"), node.name)
            if found:
                sums[line, int(found.group(1)) - 1] = int(found.group(2))

    def rows(r, columns, excluded):
        if r == size:
            return excluded if all(columns[c] == sums["Column", c] for c in range(size)) else None
        for subset in range(1 << size):
            kept = [c for c in range(size) if not subset >> c & 1]
            if sum(numbers[r, c][0] for c in kept) != sums["Row", r]:
                continue
            after = list(columns)
            for c in kept:
                after[c] += numbers[r, c][0]
            if any(after[c] > sums["Column", c] for c in range(size)):
                continue
            found = rows(r + 1, after, excluded + [numbers[r, c][1] for c in range(size)
                                                   if subset >> c & 1])
            if found is not None:
                return found
        return None
    return rows(0, [0] * size, [])


def check_done_then_click(app, window, heard):
    marks = solution(window)
    if marks is None:
        raise Failure("the puzzle on screen has no solution")
    for node in marks:
        at.do(node)
        at.wait_for(f"{node.name} checked", lambda n=node: at.has(n, pyatspi.STATE_CHECKED))
    # Clear of the barrier's fields, whose toggles must be the barrier's own.
    spoiler = next(f for f in at.fields(window) if f.name not in {m.name for m in marks} and
                   at.row(f) != at.bottom_row(window))
    # Sent without waiting for the answer, as a screen reader's press; a click on a field 10 ms
    # later and Space 10 ms after that, which the focused Done or, once open, its box takes.
    Together(app).send(presses=[at.button(window, "Done")])
    time.sleep(0.01)
    x_click(spoiler)
    time.sleep(0.01)
    subprocess.run(["xdotool", "key", "space"], check=True, timeout=10)
    verdicts = []
    # Every box that comes is read and closed, until a real click sent after the inputs has had
    # its turn with none open: the game ran it behind them, so all their boxes have come.
    while (box := at.Barrier(window, ["click"]).toggle(app, heard)) is not None:
        verdicts += [label.name for label in at.descendants(box)
                     if label.getRole() == pyatspi.ROLE_LABEL and label.name]
        at.close_box(app, box)
    if text("verdict_unsolved") in verdicts:
        raise Failure(f"Done judged the marks with the later click: {verdicts}")
    buttons = dict(at.snapshot(window)[1])
    if buttons != {"Done": False, "Show": False}:
        raise Failure(f"after Done on the solved puzzle: {buttons}, not a solved round")
    print("Done pressed on a solved puzzle, a field clicked 10 ms later and Space 10 ms after "
          "that: judged solved")


# A box's command (None: the Done button) and what its box says.
ABOUT = (["Help", "About"], pattern("about", version=".+"))
DONE = (None, pattern("verdict_unsolved"))


def close_box_now():
    """What a window manager sends for the close box: WM_DELETE_WINDOW."""
    from Xlib import X, display, protocol
    server = display.Display()
    window = server.create_resource_object("window", int(os.environ["TALLYGRID_MAIN_WINDOW"]))
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=server.intern_atom("WM_PROTOCOLS"),
        data=(32, [server.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0])),
        event_mask=X.NoEventMask)
    server.sync()
    server.close()


def check_box_then_end(app, window, heard, path, box_text, end, together):
    """A box's command pressed and the game told to end (by the close box or Puzzle > Exit):
    sent together, the end waits its turn behind the box and comes once the box has closed; sent
    20 ms later, once the box is open, it is dropped, whichever the route."""
    pid = app.get_process_id()
    item = at.button(window, "Done") if path is None else at.menu_item(window, path)
    if end == "close box":
        send_end = close_box_now
    else:
        exit_item = at.menu_item(window, ["Puzzle", "Exit"])
        send_end = lambda: Together(app).send(presses=[exit_item])  # noqa: E731
    # The end comes by the close box (real X input) or by Exit (a press, answered before the box
    # closes): once a barrier by that route has passed, the end has had its turn.
    barrier = at.Barrier(window, ["click" if end == "close box" else "press"])
    if together:
        # Sent while the game is stopped, so that the end arrives while the press still waits;
        # the X server and the bus may hand them over in either order.
        if end == "close box":
            Together(app).send(presses=[item], then=close_box_now, may_end=True)
        else:
            Together(app).send(presses=[item, exit_item])
    else:
        Together(app).send(presses=[item])
        at.wait_for("the box", lambda: next(iter(at.boxes(app)), None))
        time.sleep(0.02)
        send_end()

    def ended():
        return process_ended(pid)
    box = at.wait_for("the box, or the game ended by an end that came first",
                      lambda: ended() or next(iter(at.boxes(app)), None))
    if box is True:
        # Exit comes over the bus behind the press; only the X server's close may overtake it.
        if not together or end != "close box":
            raise Failure(f"{end} ended the game before the box of the command pressed first")
        print(f"{end} sent with the press arrived first: the game ended before the box")
        return True
    if at.find(box, pyatspi.ROLE_LABEL, box_text) is None:
        raise Failure(f"the box does not say {box_text!r}")
    # Closing the box may end the game, which then answers nothing.
    at.do(at.find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    at.wait_for("the box to close", lambda: ended() or not at.boxes(app))
    found = "ended" if ended() else at.settle(app, heard, barrier, ended)
    if found not in (None, "ended"):
        raise Failure(f'"{found.name}" opened after the box had closed')
    if together:
        if found == "ended":
            print(f"{end} sent with the press: the box first, then the game ended")
            return True
        print(f"{end} sent with the press reached the open box: dropped, the game goes on")
        return False
    if found == "ended" or not at.has(window, pyatspi.STATE_SHOWING):
        raise Failure(f"{end} sent while the box was open ended the game")
    print(f"{end} sent while the box was open: dropped, the game goes on")
    return False


def check_ends_while_box_open(app, window, heard):
    """About, then Done, each with the close box and then with Puzzle > Exit sent 20 ms after its
    box opened: dropped alike, and the game goes on."""
    for path, box_text in [ABOUT, DONE]:
        for end in ["close box", "Puzzle > Exit"]:
            check_box_then_end(app, window, heard, path, box_text, end, False)
            if path is None:
                # A fresh round for the next Done.
                at.do(at.menu_item(window, ["Puzzle", "New"]))
                at.wait_for("New", lambda: dict(at.snapshot(window)[1]) == {"Done": True,
                                                                            "Show": False})
            # At a person's pace: the same item pressed again within 40 ms would be a repeat.
            at.pump(0.1)
    return False


def check_box_storm(app, window, heard):
    items = [at.menu_item(window, ["Help", "About"]),
             at.menu_item(window, ["Help", "Source and copyright"])]
    calls = [(node.app.bus_name, node.path, at.action_index(node, "Press")[1]) for node in items]
    together = Together(app)
    start = time.monotonic()
    for i in range(1000):
        bus_name, path, index = calls[i % 2]
        together.bus.call(bus_name, path, "org.a11y.atspi.Action", "DoAction",
                          GLib.Variant("(i)", (index,)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, 20000, None, together.answered, str(i))
    together.bus.flush_sync(None)
    sent = time.monotonic() - start
    most, seen = 0, 0

    def text_of(box):
        label = at.find(box, pyatspi.ROLE_LABEL, r"(?s).+")
        return label.name if label is not None else None

    # The window keeps one box for all its messages, so the next one may open in the same
    # accessible object at once: a box is gone once it is hidden or shows another text.
    def gone(node, text):
        try:
            return not at.has(node, pyatspi.STATE_SHOWING) or text_of(node) != text
        except GLib.Error:
            return True
    while True:
        at.pump(0.05)
        showing = at.boxes(app)
        most = max(most, len(showing))
        if len(showing) > 1:
            raise Failure(f"{len(showing)} boxes open at once")
        if time.monotonic() > at.DEADLINE:
            raise Failure(f"the storm did not end: {len(together.answers)} answers, {seen} boxes")
        if len(together.answers) < 1000:
            continue
        if not showing:
            # All 1,000 were answered, so all have reached the game: once a field pressed now
            # has changed with no box open, none waits behind them.
            if at.Barrier(window, ["press"]).toggle(app, heard) is None:
                break
            continue
        seen += 1
        text = text_of(showing[0])
        at.do(at.find(showing[0], pyatspi.ROLE_PUSH_BUTTON, "OK"))
        at.wait_for("the box to close", lambda box=showing[0]: gone(box, text))
    print(f"1,000 presses of About and Source and copyright, sent in {sent * 1000:.0f} ms: "
          f"{seen} boxes, at most {most} open at a time")


def check_announcements(app, window, heard):
    at.do(at.button(window, "Done"))
    box = at.wait_for("Done's box", lambda: next(iter(at.boxes(app)), None))
    at.close_box(app, box)
    offered = text("heard_not_solved")
    at.wait_for(f'"{offered}"', lambda: offered in at.announced(heard))

    at.do(at.button(window, "Show"))
    at.wait_for("the revealed marks", lambda: any(at.has(f, pyatspi.STATE_CHECKED)
                                                  for f in at.fields(window)))
    marked = sum(at.has(f, pyatspi.STATE_CHECKED) for f in at.fields(window))
    revealed = text("heard_revealed", marked=marked, mode="excluded")
    at.wait_for(f'"{revealed}"', lambda: revealed in at.announced(heard))

    at.do(at.menu_item(window, ["Options", "Puzzle size", "4 x 4"]))
    at.do(at.menu_item(window, ["Options", "Number selection", "Highlight included numbers"]))
    at.do(at.menu_item(window, ["Puzzle", "New"]))
    dealt = text("heard_dealt", size=4, mode="included")
    at.wait_for(f'"{dealt}"', lambda: dealt in at.announced(heard))
    print(f'heard "{offered}", "{revealed}" and "{dealt}"')


# The object events a screen reader takes, all but an object's going (defunct): libatspi sends
# that one as it drops its copy of the object, and pygobject 3.58 under Python 3.14 crashes
# handing that half-freed object to the listener.
RECORDED = ["object:property-change", "object:children-changed", "object:announcement",
            "object:text-changed", "object:text-caret-moved", "object:selection-changed",
            "object:active-descendant-changed", "object:visible-data-changed",
            "object:bounds-changed", "object:attributes-changed"] + [
    f"object:state-changed:{state}" for state in [
        "checked", "showing", "visible", "focused", "focusable", "sensitive", "enabled",
        "active", "selected", "pressed", "armed", "expanded", "editable", "indeterminate"]]


def record_all(events):
    """A listener that appends every event of RECORDED as (type, role, detail1, what it
    carries)."""
    def listen(event):
        try:
            role = event.source.getRoleName()
        except GLib.Error:
            role = "?"
        data = event.any_data if isinstance(event.any_data, (str, int)) else ""
        events.append((event.type, role, event.detail1, data))
    return listen


def check_toggle_events(app, window, heard):
    """Every event a screen reader takes while four fields are pressed, each twice, the
    announcer's among them; printed, and each toggle's held to one pattern. The record starts with
    a probe's toggle of a field the presses leave alone, heard once the bridge has learnt of the
    listener, and ends as a second toggle of it, which shows that the presses' events have all
    come."""
    events = []
    listen = record_all(events)
    pyatspi.Registry.registerEventListener(listen, *RECORDED)

    def checked_changes():
        return [i for i, event in enumerate(events) if i >= start and
                event[0].startswith("object:state-changed:checked")]
    try:
        probe = at.Barrier(window, ["press"])
        start = len(events)
        if probe.toggle(app, heard) is not None:
            raise Failure("a box opened at the probe's toggle")
        at.wait_for("the probe's toggle in the record", lambda: checked_changes())
        presses = [field(window, row, column) for row, column in [(1, 1), (2, 3), (1, 1), (4, 4)]]
        for node in presses * 2:
            count = len(toggles(heard, node.name))
            at.do(node)
            at.wait_for("the toggle", lambda n=node, k=count: len(toggles(heard, n.name)) > k)
            # At a person's pace: the same field pressed again within 40 ms is a repeat.
            at.pump(0.1)
        if probe.toggle(app, heard) is not None:
            raise Failure("a box opened at the probe's second toggle")
        # Nothing but the probe toggles a field after the presses.
        at.wait_for("the probe's second toggle in the record", lambda: len(checked_changes()) >= 10)
        record = events[start:checked_changes()[-1]]
    finally:
        pyatspi.Registry.deregisterEventListener(listen, *RECORDED)
    shown = [e for e in record if e[1] == "notification" or e[0].startswith(
        ("object:state-changed:checked", "object:announcement"))]
    for event in record:
        print("event", *event)
    kinds = [(e[0].split(":")[2] if e[0].count(":") >= 2 else e[0], e[2]) for e in shown
             if e[0] != "object:property-change:accessible-name"]
    # Nine toggles, the probe's and the presses', and the start of the probe's second.
    if at.ANNOUNCED_AS == "announcement":
        # Per toggle, as heard: the field's checked change, then Qt's announcement.
        expected = [("checked", None), ("object:announcement", None)] * 9
        told = "the announcement of its new state"
    else:
        # Per toggle, as heard: the last message going (but for the first), then the field's
        # checked change, and the new message appearing with its name.
        expected = [("checked", None), ("showing", 1)] + [("showing", 0), ("checked", None),
                                                          ("showing", 1)] * 8 + [("showing", 0)]
        told = "the last message going and the new one appearing"
    if [(k, d if k == "showing" else None) for k, d in kinds] != expected:
        raise Failure(f"the toggles' events were {kinds}")
    print(f"{len(record)} events for 8 toggles and the probe's first, each heard as the check "
          f"box's change and {told}")


def check_about_close_together(app, window, heard):
    return check_box_then_end(app, window, heard, *ABOUT, "close box", True)


def check_about_exit_together(app, window, heard):
    return check_box_then_end(app, window, heard, *ABOUT, "Puzzle > Exit", True)


def check_done_close_together(app, window, heard):
    return check_box_then_end(app, window, heard, *DONE, "close box", True)


def check_done_exit_together(app, window, heard):
    return check_box_then_end(app, window, heard, *DONE, "Puzzle > Exit", True)
