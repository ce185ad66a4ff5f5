# The end-to-end harness, sourced by run_e2e.sh: the work folder, its own X server, the game
# process, finding and clicking the window, other top-level windows and assistive technology.
# shellcheck shell=bash
# run_e2e.sh sets case_name, program, probe and no_fonts_config.
# shellcheck disable=SC2154

readonly white="255 255 255" red="255 0 0"
# A square's colour is read this far inside its top-left corner, clear of outline and digit.
readonly corner_inset=6

# QT_SCALE_FACTOR of the running game: window pixels per game pixel.
scale=1
# Where the client area starts in the window, in window pixels; found once the window is drawn.
client_top=
main_window=
xvfb_pid=

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

fail() {
    echo "FAIL [$case_name]: $*" >&2
    if [[ -s $work/game.status ]]; then
        echo "(the game had exited with status $(cat "$work/game.status"))" >&2
    fi
    if [[ -s $work/game.err ]]; then
        echo "--- tallygrid's error output:" >&2
        cat "$work/game.err" >&2
    fi
    exit 1
}

# Sends a signal to a process of this run only. Process ids come round again (32768 of them by
# default), so one whose process ended early in the run may by now be another test's game or
# server; the processes this run starts all carry its own XDG_RUNTIME_DIR.
# usage: signal_ours SIGNAL PID
signal_ours() {
    local environment
    # The redirect's own error silenced too: an id whose process has ended has no environ.
    environment=$(tr '\0' '\n' 2>/dev/null <"/proc/$2/environ") || return 0
    if grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" <<<"$environment"; then
        kill "-$1" "$2" 2>/dev/null || true
    fi
}

# A game still running here has failed its case already; it gets no chance to linger.
cleanup() {
    local -r game_pid=$(cat "$work/game.pid" 2>/dev/null)
    if [[ -n $game_pid ]]; then
        signal_ours KILL "$game_pid"
    fi
    local pid
    for pid in $(tac "$work/session.pids" 2>/dev/null); do
        signal_ours TERM "$pid"
    done
    if [[ -n $xvfb_pid ]]; then
        signal_ours TERM "$xvfb_pid"
    fi
    wait || true
    rm -rf "$work"
}
trap cleanup EXIT

# Retries a command every tenth of a second until it succeeds or the given seconds have passed.
wait_until() {
    local -r deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# --- The X server -------------------------------------------------------------------------------

display_number_written() {
    grep -qx '[0-9]\+' "$work/display" 2>/dev/null
}

# Xvfb picks a free display itself and reports its number, so parallel runs never collide. Any
# further arguments go to Xvfb.
start_xvfb() {
    local -r screen_size=$1
    shift
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp "$@" \
        3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 20 display_number_written || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}

# --- The game process ---------------------------------------------------------------------------

# Starts the game in the background with extra environment settings; its exit status lands in
# game.status.
start_game() {
    (
        env "$@" "$program" >"$work/game.out" 2>"$work/game.err" &
        echo $! >"$work/game.pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$work/game.status"
    ) </dev/null >/dev/null 2>&1 &
}

game_ended() {
    [[ -s $work/game.status ]]
}

expect_exit_status() {
    local -r expected=$1 after=$2
    wait_until 20 game_ended || fail "the game still runs 20 s after $after"
    local -r status=$(cat "$work/game.status")
    [[ $status == "$expected" ]] ||
        fail "the game exited with status $status after $after, expected $expected"
}

game_still_running() {
    ! game_ended || fail "the game ended unexpectedly with status $(cat "$work/game.status")"
}

# Arguments the next run of the game gets.
program_args=()

# Runs the game in the foreground where it must refuse to start: status 1, a message, no crash.
expect_refusal() {
    local -r message_pattern=$1
    shift
    local status=0
    timeout 30 env "$@" "$program" "${program_args[@]}" >"$work/game.out" 2>"$work/game.err" ||
        status=$?
    ((status != 124)) || fail "the game neither started nor gave up within 30 s"
    ((status < 128)) || fail "the game was killed by signal $((status - 128)) instead of exiting"
    ((status == 1)) || fail "the game exited with status $status, expected 1"
    grep -q "^tallygrid: .*$message_pattern" "$work/game.err" ||
        fail "no message 'tallygrid: ...$message_pattern...' on the error output"
    [[ ! -s $work/game.out ]] || fail "unexpected standard output: $(cat "$work/game.out")"
}

# --- The game window ----------------------------------------------------------------------------

find_main_window() {
    main_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tally Grid$') ||
        fail "the game window did not appear within 20 s"
    [[ $main_window =~ ^[0-9]+$ ]] || fail "expected one game window, found: $main_window"
    local width
    width=$(xdotool getwindowgeometry --shell "$main_window" | sed -n 's/^WIDTH=//p')
    place client
    ((width == place_width * scale)) ||
        fail "the window is $width pixels wide, expected $((place_width * scale))"
    wait_until 20 locate_client_area || fail "the grid was not drawn within 20 s"
    echo "[$case_name] window $main_window, client area from y = $client_top"
}

# The menu bar's height depends on fonts and scale, so the client area is found in the picture:
# in the column just inside the first square's left edge, its top outline is the first black run
# directly followed by white.
locate_client_area() {
    local top
    place square 0 0
    # awk reads the whole column: leaving early would cut off x_probe's output with SIGPIPE.
    top=$("$probe" column "$main_window" $(((place_left + corner_inset) * scale)) | awk '
        found { next }
        $0 == "0 0 0" { if (!black) { black = 1; start = NR - 1 } next }
        $0 == "255 255 255" && black { print start; found = 1; next }
        { black = 0 }
        END { exit !found }') || return 1
    client_top=$((top - place_top * scale))
    ((client_top >= 0))
}

# Where the game's layout puts a component (see x_probe's usage), in game pixels relative to the
# client area below the menu bar: sets place_left, place_top, place_width and place_height.
place() {
    local rect
    rect=$("$probe" place "$@") || fail "the layout has no component '$*'"
    read -r place_left place_top place_width place_height <<<"$rect"
}

# Prints the window-pixel position of a client-area point given in game pixels.
window_point() {
    echo "$(($1 * scale)) $((client_top + $2 * scale))"
}

click_window() {
    local -r window=$1 x=$2 y=$3
    xdotool mousemove --sync --window "$window" "$x" "$y" click 1
}

click_client() {
    # shellcheck disable=SC2046  # two numbers, split on purpose
    click_window "$main_window" $(window_point "$1" "$2")
}

# Clicks the middle of a component of the layout, named as for place.
click_centre() {
    place "$@"
    click_client $((place_left + place_width / 2)) $((place_top + place_height / 2))
}

square_colour() {
    place square "$1" "$2"
    # shellcheck disable=SC2046
    "$probe" pixel "$main_window" $(window_point $((place_left + corner_inset)) \
        $((place_top + corner_inset)))
}

# Names a square as the player counts, from 1.
square_name() {
    echo "row $(($1 + 1)), column $(($2 + 1))"
}

square_is() {
    [[ $(square_colour "$1" "$2") == "$3" ]]
}

expect_square() {
    local -r row=$1 column=$2 expected=$3 when=$4
    wait_until 10 square_is "$row" "$column" "$expected" ||
        fail "the square at $(square_name "$row" "$column")" \
            "is '$(square_colour "$row" "$column")' $when, expected '$expected'"
}

# Clicks the number of square (row, column) and checks that this square, and none next to it,
# turns red.
toggle_and_check() {
    local -r row=$1 column=$2
    expect_square "$row" "$column" "$white" "before the click"
    click_centre number "$row" "$column"
    expect_square "$row" "$column" "$red" "after clicking its number"
    local r c
    for r in $((row - 1)) "$row" $((row + 1)); do
        for c in $((column - 1)) "$column" $((column + 1)); do
            if ((r >= 0 && r < 5 && c >= 0 && c < 5 && (r == row) != (c == column))); then
                [[ $(square_colour "$r" "$c") == "$white" ]] ||
                    fail "the square at $(square_name "$r" "$c")" \
                        "turned '$(square_colour "$r" "$c")' when $(square_name "$row" "$column")" \
                        "was clicked"
            fi
        done
    done
}

# --- Other top-level windows --------------------------------------------------------------------

dialog=
dialog_open() {
    dialog=$("$probe" dialogs "$main_window")
    [[ -n $dialog ]]
}

no_dialog_open() {
    ! dialog_open
}

popup=
popup_open() {
    popup=$("$probe" popups)
    [[ -n $popup ]]
}

# Done always answers with a message box titled like the window; Return dismisses it.
press_done_and_dismiss_box() {
    click_centre "done"
    wait_until 10 dialog_open || fail "no message box appeared after Done"
    [[ $dialog =~ ^0x[0-9a-f]+$ ]] || fail "expected one message box, found: $dialog"
    local -r title=$(xdotool getwindowname "$dialog")
    [[ $title == "Tally Grid" ]] || fail "the message box is titled '$title', expected 'Tally Grid'"
    timeout 10 xdotool windowfocus --sync "$dialog" key Return ||
        fail "could not focus the message box"
    wait_until 10 no_dialog_open || fail "the message box is still open after Return"
    game_still_running
}

# Opens the Puzzle menu (the first in the menu bar) and clicks Exit, its second and last item.
exit_through_menu() {
    click_window "$main_window" $((12 * scale)) $((client_top / 2))
    wait_until 10 popup_open || fail "the Puzzle menu did not open"
    [[ $popup =~ ^0x[0-9a-f]+$ ]] || fail "expected one open menu, found: $popup"
    local width height
    read -r width height < <(xdotool getwindowgeometry --shell "$popup" |
        awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w, h }')
    click_window "$popup" $((width / 2)) $((height * 3 / 4))
    expect_exit_status 0 "Puzzle > Exit"
}

# --- Assistive technology -----------------------------------------------------------------------

accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}

# A private session bus with its own accessibility bus, so that the check reaches this game only;
# their processes are ended with the case.
start_accessibility_bus() {
    local session
    session=$(env -u DISPLAY dbus-launch --sh-syntax) || fail "dbus-launch found no session bus"
    eval "$session"
    export DBUS_SESSION_BUS_ADDRESS
    # A desktop's own accessibility bus must not be reached instead.
    unset AT_SPI_BUS_ADDRESS
    echo "$DBUS_SESSION_BUS_PID" >>"$work/session.pids"
    /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$work/atspi.log" 2>&1 &
    echo $! >>"$work/session.pids"
    wait_until 20 accessibility_bus_up ||
        fail "the accessibility bus did not start: $(cat "$work/atspi.log")"
}

# Starts the game on a private accessibility bus and plays it with one of the AT-SPI scripts
# beside this file (with its arguments), which ends it with Puzzle > Exit.
play_through_atspi() {
    start_xvfb 1280x1024
    start_accessibility_bus
    start_game QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    find_main_window
    # No window manager gives the window the keyboard; a player's desktop would.
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "could not focus the game window"
    local status=0
    # Debian's own Python, the one python3-pyatspi is installed for.
    # The checks that close the window as its window manager would use the probe.
    TALLYGRID_PROBE=$probe TALLYGRID_MAIN_WINDOW=$main_window \
        timeout 50 /usr/bin/python3 -B "$(dirname "$0")/$1" "${@:2}" >"$work/atspi.out" 2>&1 ||
        status=$?
    cat "$work/atspi.out"
    ((status != 124)) || fail "the AT-SPI check did not finish within 50 s"
    ((status == 0)) || fail "the AT-SPI check failed"
    expect_exit_status 0 "the game ended through AT-SPI or its close box"
}

# --- Processes and platforms ----------------------------------------------------------------------

# Whether a process runs the game's program: until its exec, a process started with & is still
# the forked shell, which may have signal handlers of its own (bash catches TERM for its traps).
is_the_game() {
    [[ $(readlink "/proc/$1/exe" 2>/dev/null) == "$(realpath "$program")" ]]
}

# Whether the game has its own SIGTERM handler in place, which it installs only once its event
# loop runs (signal 15 is bit 14 of the caught-signals mask).
catches_sigterm() {
    local mask
    is_the_game "$1" &&
        mask=$(awk '$1 == "SigCgt:" { print $2 }' "/proc/$1/status" 2>/dev/null) &&
        [[ -n $mask ]] && (((16#$mask >> 14) & 1))
}

# Sends the game started by start_game a TERM once it is the game and catches the signal, as a
# session's end would find it.
term_game() {
    local -r pid=$(cat "$work/game.pid")
    wait_until 20 catches_sigterm "$pid" || game_ended || fail "the game never caught SIGTERM"
    kill -TERM "$pid" 2>/dev/null || true
}

# Whether a child process has ended, reaped or not.
process_ended() {
    [[ ! -e /proc/$1 ]] || [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) == Z ]]
}

# With no display at all, one run of the game: "start" means it reaches its event loop and then
# ends on SIGTERM with status 0; "refuse" means it says there is no display and exits with
# status 1, and "refuse:MESSAGE" that its message says MESSAGE.
# usage: platform_row start|refuse|refuse:MESSAGE [NAME=VALUE...] -- [ARGUMENT...]
platform_row() {
    local -r outcome=$1
    shift
    local -r no_session=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)
    local settings=("${no_session[@]}")
    while [[ $1 != -- ]]; do
        settings+=("$1")
        shift
    done
    shift
    program_args=("$@")
    local -r row="${settings[*]:${#no_session[@]}} -- ${program_args[*]}"
    if [[ $outcome == refuse* ]]; then
        local message=${outcome#refuse:}
        [[ $outcome == refuse:* ]] || message="no display"
        expect_refusal "$message" "${settings[@]}"
        return
    fi
    env "${settings[@]}" "$program" "${program_args[@]}" >"$work/game.out" 2>"$work/game.err" &
    local -r pid=$!
    echo "$pid" >>"$work/session.pids"
    wait_until 30 catches_sigterm "$pid" || process_ended "$pid" ||
        fail "[$row] the game did not reach its event loop within 30 s"
    process_ended "$pid" || kill -TERM "$pid"
    wait_until 20 process_ended "$pid" || fail "[$row] the game did not end on SIGTERM"
    local status=0
    wait "$pid" || status=$?
    ((status == 0)) || fail "[$row] the game ended with status $status, expected 0 on SIGTERM" \
        "$(cat "$work/game.err")"
}

# Alt opens the menu bar at Puzzle; Help is two to the right, the website its second item.
choose_help_website() {
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "could not focus the window"
    xdotool key --clearmodifiers alt
    xdotool key Right Right Down Down Return
}
