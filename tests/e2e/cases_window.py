"""The window played, closed and ended: round trips under display conditions, the close box,
SIGTERM, the window icon, the startup notification and a screen reader through AT-SPI."""

import glob
import os
import subprocess

from harness import CLIENT, DONE, Failure, wait_until

ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "icons",
                     "hicolor")


def no_fonts_config(run):
    """A fontconfig setup whose only font folder is empty, standing in for a system without
    fonts."""
    folder = run.path("no-fonts")
    os.makedirs(os.path.join(folder, "fonts"))
    os.makedirs(os.path.join(folder, "cache"))
    config = os.path.join(folder, "fonts.conf")
    with open(config, "w") as file:
        file.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                   f"<fontconfig>\n  <dir>{folder}/fonts</dir>\n"
                   f"  <cachedir>{folder}/cache</cachedir>\n</fontconfig>\n")
    return config


def expect_described_place(run):
    """The window keeps its pixels and its place whatever DPI the desktop reports."""
    where = run.geometry(run.main_window)
    if (where["X"], where["Y"]) != (292, 25):
        raise Failure(f"the window opened at {where['X']},{where['Y']}, expected 292,25")
    if where["HEIGHT"] - run.client_top != CLIENT[3]:
        raise Failure(f"the client area is {where['HEIGHT'] - run.client_top} pixels high, "
                      f"expected {CLIENT[3]}")


def round_trip(screen, scale, dpi, square, before=None, after=None, settings=()):
    """Starts the game under one condition, clicks one number and leaves by the menu."""
    def run_case(run):
        if dpi is None:
            run.start_xvfb(screen)
        else:
            run.start_xvfb(screen, "-noreset")
            run.set_dpi(dpi)
        run.scale = scale
        run.start_game(*(settings(run) if callable(settings) else settings))
        run.find_main_window()
        if before:
            before(run)
        run.toggle_and_check(*square)
        if after:
            after(run)
        run.exit_through_menu()
    return run_case


def close_box(run):
    run.start_xvfb("1280x1024")
    run.start_game()
    run.find_main_window()
    run.close_and_expect_exit()


def sigterm(run):
    """SIGTERM, as when the session ends, closes the game as Exit does, even with a message box
    open."""
    run.start_xvfb("1280x1024")
    run.start_game()
    run.find_main_window()
    run.click_centre(DONE)
    if not wait_until(10, run.dialogs):
        raise Failure("no message box appeared after Done")
    run.term_game()
    run.expect_exit_status(0, "SIGTERM")


def make_icon_theme(folder, icons):
    """Makes folder/icons/hicolor an icon theme with one fixed-size folder per size: file."""
    theme = os.path.join(folder, "icons", "hicolor")
    sections = []
    for size, icon in icons.items():
        apps = os.path.join(theme, f"{size}x{size}", "apps")
        os.makedirs(apps)
        subprocess.run(["cp", icon, apps], check=True)
        sections.append(f"\n[{size}x{size}/apps]\nSize={size}\nType=Fixed")
    with open(os.path.join(theme, "index.theme"), "w") as file:
        file.write("[Icon Theme]\nName=Hicolor\nDirectories=" +
                   ",".join(f"{size}x{size}/apps" for size in icons) + "\n" +
                   "\n".join(sections) + "\n")


def window_icon_sizes(run):
    """The sizes of the icon the window hands the window manager, smallest first."""
    data = run.window(run.main_window).get_full_property(
        run.x.intern_atom("_NET_WM_ICON"), 0).value
    sizes, at = [], 0
    while at + 2 <= len(data):
        width, height = data[at], data[at + 1]
        sizes.append((width, height))
        at += 2 + width * height
    return " ".join(f"{w}x{h}" for w, h in sorted(sizes))


def window_icon(run):
    """The window's icon is the one built in, in every size it has up to 128 pixels (so that the
    property has room for all the small ones), whatever copy an icon theme holds: no theme is
    read."""
    no_icons, one_size, installed = (run.path(name) for name in ("no-icons", "one-size",
                                                                  "installed"))
    os.makedirs(no_icons)
    # A theme whose only copy of the game's icon is a size the built-in icon lacks.
    make_icon_theme(one_size, {40: glob.glob(f"{ICONS}/48x48/apps/*.png")[0]})
    # The icons as the package installs them, 256 pixels among them.
    make_icon_theme(installed, {
        int(os.path.basename(folder).split("x")[0]): glob.glob(f"{folder}/apps/*.png")[0]
        for folder in sorted(glob.glob(f"{ICONS}/*x*"))})
    run.start_xvfb("1280x1024")
    built_in = "16x16 22x22 24x24 32x32 48x48 64x64 128x128"
    for data_dirs in [no_icons, one_size, installed]:
        run.start_game(f"XDG_DATA_HOME={no_icons}", f"XDG_DATA_DIRS={data_dirs}")
        run.find_main_window()
        if window_icon_sizes(run) != built_in:
            raise Failure(f"with XDG_DATA_DIRS={data_dirs} the window's icon comes in "
                          f"'{window_icon_sizes(run)}', expected '{built_in}'")
        run.close_and_expect_exit()


def startup_notification(run):
    """A launcher that honours the desktop entry's StartupNotify shows a busy cursor until the
    program it started says, under the id it was given, that its window is up."""
    run.start_xvfb("1280x1024")
    run.listen_for_startup_messages()
    startup_id = f"tallygrid-e2e-{os.getpid()}_TIME0"
    run.start_game(f"DESKTOP_STARTUP_ID={startup_id}")
    run.find_main_window()
    message = run.startup_message(30)
    if message != f"remove: ID={startup_id}":
        raise Failure(f"the startup notification said {message!r}, "
                      f"expected 'remove: ID={startup_id}'")
    run.exit_through_menu()


CASES = [
    ("play", "click a number, Done, dismiss the box, Puzzle > Exit",
     round_trip("1280x1024", 1, None, (0, 0), after=lambda run: run.press_done_and_dismiss_box())),
    ("close_box", "WM_DELETE_WINDOW ends the game with status 0", close_box),
    ("sigterm", "SIGTERM ends the game with status 0, a message box open or not", sigterm),
    ("scale_2", "QT_SCALE_FACTOR=2: clicks still reach the right square",
     round_trip("2560x1600", 2, None, (2, 3), settings=["QT_SCALE_FACTOR=2"])),
    ("no_fonts", "no fonts at all: the window maps, plays and exits",
     round_trip("1280x1024", 1, None, (3, 1),
                settings=lambda run: [f"FONTCONFIG_FILE={no_fonts_config(run)}"])),
    ("window_icon", "_NET_WM_ICON is the built-in icon, even where an icon theme has one",
     window_icon),
    ("startup_notification", "DESKTOP_STARTUP_ID set: the game ends that startup notification",
     startup_notification),
    ("atspi", "a screen reader's presses and what it hears, through AT-SPI",
     lambda run: run.play_through_atspi("atspi_check.check_presses")),
    ("dpi_144", "Xft.dpi 144: the window keeps its pixels, 862 wide at 292, 25",
     round_trip("1600x1000", 1, 144, (1, 1), before=expect_described_place)),
    ("dpi_144_scale_2", "Xft.dpi 144 and QT_SCALE_FACTOR=2: twice as large, 1724 wide",
     round_trip("2560x1600", 2, 144, (0, 2), settings=["QT_SCALE_FACTOR=2"])),
]
