# Start-up under hostile or unusual conditions, sourced by run_e2e.sh, with harness.sh's helpers.
# shellcheck shell=bash
# The harness sets work, program, probe and case_name, and reads program_args.
# shellcheck disable=SC2154,SC2034

# --- SIGTERM before the event loop runs -----------------------------------------------------------

# A session bus that accepts connections and reads them but never answers, so that Qt's
# accessibility bridge waits for it while the window is built. Prints "accepted" per connection.
start_silent_bus() {
    /usr/bin/python3 -B -c '
import socket, sys, threading
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
print("listening", flush=True)
def drain(connection):
    while connection.recv(4096):
        pass
while True:
    connection, _ = server.accept()
    print("accepted", flush=True)
    threading.Thread(target=drain, args=(connection,), daemon=True).start()
' "$1" >"$work/bus.log" 2>&1 &
    echo $! >>"$work/session.pids"
    wait_until 20 grep -qx listening "$work/bus.log" ||
        fail "the silent bus did not start: $(cat "$work/bus.log")"
}

bus_accepted() {
    grep -qx accepted "$work/bus.log"
}

game_reads_dev_zero() {
    local -r pid=$(cat "$work/game.pid" 2>/dev/null)
    local descriptor
    for descriptor in "/proc/$pid/fd/"*; do
        [[ $(readlink "$descriptor") == /dev/zero ]] && return 0
    done
    return 1
}

# One TERM ends a start stuck before the event loop, within a few seconds, by SIGTERM's default
# action or an exit; never by an abort, and never only once the stuck call gives up.
# Each row: what keeps the start stuck | the condition that shows it is stuck there.
case_sigterm_while_starting() {
    start_xvfb 1280x1024
    start_silent_bus "$work/bus"
    local settings stuck status
    while IFS='|' read -r settings stuck; do
        rm -f "$work/game.status" "$work/game.pid"
        # shellcheck disable=SC2086  # the row's settings, split on purpose
        start_game $settings
        wait_until 20 "$stuck" || fail "[$settings] the start did not reach '$stuck'"
        kill -TERM "$(cat "$work/game.pid")"
        wait_until 10 game_ended || fail "[$settings] the game still runs 10 s after SIGTERM"
        status=$(cat "$work/game.status")
        ((status == 0 || status == 128 + 15)) ||
            fail "[$settings] the game ended with status $status after SIGTERM"
    done <<EOF
-u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1|bus_accepted
FONTCONFIG_FILE=/dev/zero|game_reads_dev_zero
EOF
}

# --- Closed standard descriptors ----------------------------------------------------------------

# Help > website finds no browser, and Qt warns on standard error; with descriptor 2 closed that
# warning must not land in the X connection. The click comes after the keys in the X server's
# order, so the game has handled the website item by then.
case_closed_stderr() {
    start_xvfb 1280x1024
    mkdir -p "$work/no-browser"
    # env runs the shell, which starts the game (its $0) with standard error closed, under the
    # same process id.
    # shellcheck disable=SC2016  # expanded by that shell
    start_game -u BROWSER -u DEFAULT_BROWSER PATH="$work/no-browser" /bin/sh -c 'exec "$0" 2>&-'
    find_main_window
    local -r error_output=$(readlink "/proc/$(cat "$work/game.pid")/fd/2")
    [[ $error_output == /dev/null ]] ||
        fail "the game's standard error is '$error_output', expected /dev/null"
    choose_help_website
    toggle_and_check 0 0
    term_game
    expect_exit_status 0 "SIGTERM"
}

# --- QT_SCALE_FACTOR ----------------------------------------------------------------------------

# A factor outside 1 to 4, from one that gives a 1 x 1 window to one of gigabytes, is refused in
# one line that names it; the display is there, so without the check the game would start.
case_bad_scale() {
    start_xvfb 1280x1024
    local value
    for value in nan inf -inf 0 -1 1e-9 0.001 0.5 0.99 4.01 10.1 1e9 30 100; do
        expect_refusal "QT_SCALE_FACTOR=$value " QT_SCALE_FACTOR="$value"
        (($(wc -l <"$work/game.err") == 1)) ||
            fail "[QT_SCALE_FACTOR=$value] expected one line, got: $(cat "$work/game.err")"
    done
}

# Starts the game with the given settings and sets width to the width its window maps with;
# then closes it as the window manager's close box does.
width=
start_and_measure_width() {
    rm -f "$work/game.status" "$work/game.pid"
    start_game "$@"
    main_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tally Grid$') ||
        fail "[$*] the game window did not appear within 20 s"
    width=$(xdotool getwindowgeometry --shell "$main_window" | sed -n 's/^WIDTH=//p')
    "$probe" close "$main_window"
    expect_exit_status 0 "WM_DELETE_WINDOW"
}

# Factors in between keep working, fractional ones too, and both ends of the range: the window is
# the factor times 862 wide, give or take the rounding of the half pixel.
case_sane_scale() {
    start_xvfb 3500x2700
    local factor
    for factor in 1 1.25 3 4; do
        start_and_measure_width QT_SCALE_FACTOR="$factor"
        awk -v w="$width" -v f="$factor" 'BEGIN { d = w - 862 * f; exit !(d > -1 && d < 1) }' ||
            fail "at QT_SCALE_FACTOR=$factor the window is $width wide, expected about 862 x $factor"
    done
}

# --- Platforms ----------------------------------------------------------------------------------

# A platform that starts without a screen (linuxfb with no framebuffer behind the device it is
# given) ends with a message, not an abort.
case_no_screen() {
    local -r no_fb=$work/no-framebuffer
    expect_refusal "offers no screen" QT_QPA_PLATFORM="linuxfb:fb=$no_fb"
    program_args=(--platform "linuxfb:fb=$no_fb")
    expect_refusal "offers no screen" -u QT_QPA_PLATFORM
}

# Running out of memory while Qt reads a style sheet it was pointed at ends with a message. The
# address space is limited to 512 MiB (the game takes about 80 MiB on offscreen) so that an
# allocation fails within a second; AddressSanitizer reserves far more than that for itself and
# ends the process on its own when memory runs out.
case_endless_style_sheet() {
    # ldd's list read whole: grep -q stopping at the first match would end ldd with a broken
    # pipe, and under pipefail the build would pass for one without AddressSanitizer.
    if grep -q libasan <<<"$(ldd "$program")"; then
        echo "[$case_name] skipped: AddressSanitizer handles running out of memory itself"
        return
    fi
    program_args=(-platform offscreen -stylesheet /dev/zero)
    (
        ulimit -v $((512 * 1024))
        expect_refusal "out of memory" -u QT_QPA_PLATFORM
    )
}

# The refusal names the display the chosen platform needs and the variable that is missing,
# reading the choice as Qt does: any case, options after ':', fallbacks after ';'.
case_display_check() {
    local -r x='the xcb platform needs an X display (DISPLAY is not set)'
    local -r wayland='the wayland platform needs a Wayland display (WAYLAND_DISPLAY is not set)'
    platform_row "refuse:no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)" --
    platform_row "refuse:$wayland" DISPLAY=:0 -- --platform wayland
    platform_row "refuse:$x" WAYLAND_DISPLAY=wayland-0 -- --platform xcb
    platform_row "refuse:$x" -- --platform XCB
    platform_row "refuse:$x" QT_QPA_PLATFORM=:xcb --
    platform_row "refuse:$x" QT_QPA_PLATFORM=Xcb:foo=1 --
    platform_row "refuse:$x; $wayland" -- -platform 'xcb;;Wayland'
    platform_row "refuse:(DISPLAY is empty)" DISPLAY= -- -platform xcb
    # The value of Qt's -qwindowtitle is no option, so no platform is chosen here.
    platform_row "refuse:neither DISPLAY nor WAYLAND_DISPLAY" -- -qwindowtitle -platform offscreen
}

# In a Wayland session with XWayland at hand and no platform chosen, the game runs on X at its
# place, and Qt never looks for its wayland plugin (which the test machine lacks, as a player's
# may). A platform the player chose is kept, here one Qt cannot start.
case_wayland_session() {
    start_xvfb 1280x1024
    local -r session=(WAYLAND_DISPLAY=wayland-tallygrid XDG_SESSION_TYPE=wayland)
    start_game -u QT_QPA_PLATFORM "${session[@]}"
    find_main_window
    local x y
    read -r x y < <(xdotool getwindowgeometry --shell "$main_window" |
        awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"] }')
    [[ "$x,$y" == "292,25" ]] || fail "the window opened at $x,$y, expected 292,25"
    ! grep -i wayland "$work/game.err" || fail "the game looked for Wayland although X was there"
    "$probe" close "$main_window"
    expect_exit_status 0 "WM_DELETE_WINDOW"
    expect_refusal '"wayland"' QT_QPA_PLATFORM=wayland "${session[@]}"
}

# --- QT_ENABLE_HIGHDPI_SCALING ------------------------------------------------------------------

# At 144 dpi only a value Qt reads as a number is the player's choice of scaling; an empty or
# other value leaves the window its pixels, as when the variable is unset.
case_dpi_144_scaling_setting() {
    start_xvfb 1600x1000 -noreset
    xrdb -merge <<<"Xft.dpi: 144" || fail "xrdb could not set Xft.dpi"
    local setting expected
    while read -r setting expected; do
        start_and_measure_width "$setting"
        ((width == expected)) ||
            fail "at Xft.dpi 144 with $setting the window is $width wide, expected $expected"
    done <<EOF
QT_ENABLE_HIGHDPI_SCALING= 862
QT_ENABLE_HIGHDPI_SCALING=abc 862
QT_ENABLE_HIGHDPI_SCALING=0 862
QT_ENABLE_HIGHDPI_SCALING=1 1293
EOF
}

# --- No display, a chosen platform, the browser's environment -------------------------------------

case_no_display() {
    expect_refusal "display" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
    (($(wc -l <"$work/game.err") == 1)) ||
        fail "expected one line of explanation, got: $(cat "$work/game.err")"
}

# DISPLAY names a server that is not there, as after a desktop session has ended.
case_broken_display() {
    local number=1000
    while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do
        number=$((number + 1))
    done
    expect_refusal "display" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$number
}

case_no_platform_plugin() {
    expect_refusal "platform plugin" QT_QPA_PLATFORM=no-such-platform
}

# A platform chosen by argument or QT_QPA_PLATFORM is the one used, the argument winning, and only
# one that needs a display is refused without one.
case_chosen_platform() {
    platform_row start -- --platform offscreen
    platform_row start -- -platform offscreen
    platform_row start QT_QPA_PLATFORM=offscreen --
    platform_row start 'QT_QPA_PLATFORM=xcb;offscreen' --
    platform_row start QT_QPA_PLATFORM=xcb -- --platform offscreen
    platform_row refuse QT_QPA_PLATFORM=xcb --
    platform_row refuse QT_QPA_PLATFORM=offscreen -- -platform xcb
    platform_row refuse -- --platform wayland
}

# The browser that Help > website starts gets the environment the player gave the game, whatever
# the game asked of the toolkit for itself. A stand-in xdg-open records it.
open_website_and_record_browser_environment() {
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nenv >"%s.part" && mv "%s.part" "%s"\n' \
        "$work/browser.env" "$work/browser.env" "$work/browser.env" >"$work/bin/xdg-open"
    chmod +x "$work/bin/xdg-open"
    rm -f "$work/browser.env" "$work/game.status"
    start_game "$@" PATH="$work/bin:$PATH"
    find_main_window
    choose_help_website
    wait_until 10 test -s "$work/browser.env" || fail "Help > website started no browser"
    term_game
    wait_until 20 game_ended || fail "the game did not end"
}

case_browser_environment() {
    start_xvfb 1280x1024
    open_website_and_record_browser_environment -u QT_IM_MODULE -u QT_ENABLE_HIGHDPI_SCALING \
        -u QT_QPA_PLATFORM
    ! grep '^QT_IM_MODULE=' "$work/browser.env" ||
        fail "the browser got an input method setting the player never gave"
    ! grep '^QT_ENABLE_HIGHDPI_SCALING=' "$work/browser.env" ||
        fail "the browser got a scaling setting the player never gave"
    ! grep '^QT_QPA_PLATFORM=' "$work/browser.env" ||
        fail "the browser got a platform setting the player never gave"
    open_website_and_record_browser_environment QT_IM_MODULE=compose QT_QPA_PLATFORM=xcb \
        QT_ENABLE_HIGHDPI_SCALING=
    local setting
    for setting in QT_IM_MODULE=compose QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=; do
        grep -qx "$setting" "$work/browser.env" || fail "the browser lost the player's $setting"
    done
}
