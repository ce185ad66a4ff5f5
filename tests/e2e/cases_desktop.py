"""The window as the desktop shows it: its frame, its menu bar, its boxes' lines of text under a
window manager, and the help memo under the real mouse."""

import hashlib

from expected import text
from harness import HELP, Failure, wait_until


def frame_96_dpi(run):
    """At 96 dpi, with no window manager to move or frame it, the window is 862 x 660 at 292, 25,
    and its client area, found in its pixels, starts 25 pixels down, below the menu bar."""
    run.start_xvfb("1280x1024", "-noreset")
    run.set_dpi(96)
    run.start_game()
    run.find_main_window()
    where = run.geometry(run.main_window)
    found = (where["X"], where["Y"], where["WIDTH"], where["HEIGHT"])
    if found != (292, 25, 862, 660):
        raise Failure(f"the window is {found[2]}x{found[3]} at {found[0]},{found[1]}, "
                      "expected 862x660 at 292,25")
    if run.client_top != 25:
        raise Failure(f"the client area starts at y = {run.client_top}, expected 25")
    run.toggle_and_check(2, 2)
    run.exit_through_menu()


def menu_bar_pixels(run):
    """A fingerprint of the menu bar's pixels: columns across its first item, Puzzle, down to
    the client area."""
    digest = hashlib.md5()
    for x in range(2, 48, 3):
        digest.update(repr(run.pixels(run.main_window, x, 0, 1, run.client_top)).encode())
    return digest.hexdigest()


def alt_menu_bar(run):
    """Alt moves the keyboard to the menu bar, and the bar shows it; Escape takes the keyboard
    back and the bar looks as before."""
    run.start_xvfb("1280x1024")
    run.start_game()
    run.find_main_window()
    run.focus(run.main_window)
    before = menu_bar_pixels(run)
    run.xdotool("key", "--clearmodifiers", "alt")
    if not wait_until(10, lambda: menu_bar_pixels(run) != before):
        raise Failure("Alt changed no pixel of the menu bar")
    run.xdotool("key", "Escape")
    if not wait_until(10, lambda: menu_bar_pixels(run) == before):
        raise Failure("the menu bar did not look as before after Escape")
    run.exit_through_menu()


def open_help_box(run, item, title):
    """Opens the Help menu's item at the given place (1 Source and copyright, 3 About) from the
    keyboard; returns its box, titled as given, and the box's lines of text once they are drawn:
    all runs of dark rows but the last, which is the OK button's caption."""
    run.focus(run.main_window)
    run.xdotool("key", "--clearmodifiers", "alt")
    run.xdotool("key", "Right", "Right", *["Down"] * item, "Return")
    box = run.search_window(title)
    lines = wait_until(10, lambda: run.text_lines(box, 0)[:-1])
    if not lines:
        raise Failure(f"the box '{title}' drew no text")
    return box, lines


def close_help_box(run, box, title):
    run.xdotool("windowfocus", "--sync", box, "key", "Return", what="could not focus the box")
    if not wait_until(10, lambda: not run.run(["xdotool", "search", "--onlyvisible", "--name",
                                               f"^{title}$"]).strip()):
        raise Failure("the box is still open after Return")


def box_lines_96_dpi(run):
    """At 96 dpi under a window manager, on a screen 1280 pixels wide, the About box shows each
    of its four lines of text unbroken: the second, "Find the numbers ... sum.", is wider than
    the 427 pixels that Qt gives a box's text. The licence text, one line of some 2,400 pixels,
    wraps, in lines no wider than half the screen but wider than Qt's 427 pixels. The lines are
    counted in the box's pixels, right of its icon's columns (the icon spans the first two
    lines' rows)."""
    run.start_xvfb("1280x1024", "-noreset")
    run.set_dpi(96)
    run.start_window_manager()
    run.start_game()
    run.find_main_window()

    title = text("about_title")
    box, _ = open_help_box(run, 3, title)
    about = run.text_lines(box, run.geometry(box)["WIDTH"] // 4)[:-1]
    if len(about) != 4:
        raise Failure(f"the About box shows its 4 lines of text as {len(about)}: {about}")
    close_help_box(run, box, title)

    title = text("licence_title")
    box, lines = open_help_box(run, 1, title)
    # The text's left edge, in the lines below the icon.
    left = min(line[2] for line in lines[1:]) if len(lines) > 1 else lines[0][2]
    widest = max(line[3] - left + 1 for line in lines)
    if not (len(lines) >= 2 and 450 < widest <= 640):
        raise Failure(f"the licence text is {len(lines)} line(s) of up to {widest} pixels; "
                      f"expected several, none wider than 640: {lines}")
    close_help_box(run, box, title)
    # openbox has override-redirect windows of its own, which exit_through_menu would take for
    # the menu.
    run.close_and_expect_exit()


def memo_copy(run):
    """The help memo under the real mouse: a drag along its first line selects that line, Ctrl+C
    puts it on the clipboard, and a right click opens a menu, which Escape closes."""
    run.start_xvfb("1280x1024")
    run.start_game()
    run.find_main_window()
    run.focus(run.main_window)
    left, top, width, _ = HELP
    # Inside its frame and margin, half a line down.
    y = top + 14
    run.xdotool("mousemove", "--sync", "--window", run.main_window,
                *run.window_point(left + 5, y), "mousedown", 1)
    run.xdotool("mousemove", "--sync", "--window", run.main_window,
                *run.window_point(left + width - 4, y), "mouseup", 1)
    run.xdotool("key", "--clearmodifiers", "ctrl+c")
    copied = run.clipboard()
    first_line = text("help_excluded").split("\n")[0]
    if copied != first_line:
        raise Failure(f"the drag and Ctrl+C copied {copied!r}, expected {first_line!r}")
    run.xdotool("click", 3)
    if not wait_until(10, run.popups):
        raise Failure("a right click on the help memo opened no menu")
    run.xdotool("key", "Escape")
    if not wait_until(10, lambda: not run.popups()):
        raise Failure("Escape did not close the memo's menu")
    run.exit_through_menu()


CASES = [
    ("frame_96_dpi", "Xft.dpi 96, no window manager: 862 x 660 at 292, 25, client area from y 25",
     frame_96_dpi),
    ("alt_menu_bar", "Alt changes the menu bar's pixels (its current item shown); Escape undoes",
     alt_menu_bar),
    ("box_lines_96_dpi", "openbox, Xft.dpi 96: About's lines unbroken, the licence wrapped at 640",
     box_lines_96_dpi),
    ("memo_copy", "a drag on the help memo selects, Ctrl+C copies, a right click opens a menu",
     memo_copy),
]
