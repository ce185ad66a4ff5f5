# End-to-end cases of the window as the desktop shows it: its frame and its menu bar.
# Sourced by run_e2e.sh; the helpers are harness.sh's.
# shellcheck shell=bash
# The harness sets these; see harness.sh.
# shellcheck disable=SC2154

# At 96 dpi, with no window manager to move or frame it, the window is 862 x 660 at 292, 25, and
# its client area, found in its pixels, starts 25 pixels down, below the menu bar.
case_frame_96_dpi() {
    start_xvfb 1280x1024 -noreset
    xrdb -merge <<<"Xft.dpi: 96" || fail "xrdb could not set Xft.dpi"
    start_game
    find_main_window
    local x y width height
    read -r x y width height < <(xdotool getwindowgeometry --shell "$main_window" |
        awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }')
    [[ "$x,$y ${width}x$height" == "292,25 862x660" ]] ||
        fail "the window is ${width}x$height at $x,$y, expected 862x660 at 292,25"
    ((client_top == 25)) || fail "the client area starts at y = $client_top, expected 25"
    toggle_and_check 2 2
    exit_through_menu
}

# A fingerprint of the menu bar's pixels: columns across its first item, Puzzle, down to the
# client area.
menu_bar_pixels() {
    local x
    for ((x = 2; x < 48; x += 3)); do
        "$probe" column "$main_window" "$x" | head -n "$client_top"
    done | md5sum
}

menu_bar_differs_from() {
    [[ $(menu_bar_pixels) != "$1" ]]
}

menu_bar_is() {
    [[ $(menu_bar_pixels) == "$1" ]]
}

# Alt moves the keyboard to the menu bar, and the bar shows it; Escape takes the keyboard back
# and the bar looks as before.
case_alt_menu_bar() {
    start_xvfb 1280x1024
    start_game
    find_main_window
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "could not focus the window"
    local -r before=$(menu_bar_pixels)
    xdotool key --clearmodifiers alt
    wait_until 10 menu_bar_differs_from "$before" || fail "Alt changed no pixel of the menu bar"
    xdotool key Escape
    wait_until 10 menu_bar_is "$before" || fail "the menu bar did not look as before after Escape"
    exit_through_menu
}

# Starts openbox on the case's display and waits until it manages the screen.
start_window_manager() {
    openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
    echo $! >>"$work/session.pids"
    wait_until 20 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
    wait_until 20 window_manager_up || fail "openbox did not start: $(cat "$work/openbox.log")"
}

window_manager_up() {
    grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)"
}

# Opens the Help menu's item at the given place (1 Source and copyright, 3 About) from the
# keyboard, and sets box to its box, titled as given, once its text is drawn.
box=
box_title=
open_help_box() {
    local -r item=$1 title=$2
    box_title=$title
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "could not focus the window"
    xdotool key --clearmodifiers alt
    local keys=(Right Right Down)
    for ((down = 1; down < item; ++down)); do
        keys+=(Down)
    done
    xdotool key "${keys[@]}" Return
    box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$") ||
        fail "no box titled '$title' appeared"
    wait_until 10 box_lines_drawn || fail "the box '$title' drew no text"
}

# The box's lines of text as x_probe finds them, all runs of dark rows but the last, which is
# the OK button's caption: "TOP BOTTOM LEFT RIGHT" each.
box_lines=
box_lines_drawn() {
    box_lines=$("$probe" text "$box" 0 | head -n -1)
    [[ -n $box_lines ]]
}

close_box() {
    timeout 10 xdotool windowfocus --sync "$box" key Return || fail "could not focus the box"
    wait_until 10 no_box_open || fail "the box is still open after Return"
}

no_box_open() {
    ! xdotool search --onlyvisible --name "^$box_title\$" >/dev/null 2>&1
}

# At 96 dpi under a window manager, on a screen 1280 pixels wide, the About box shows each of
# its four lines of text unbroken: the second, "Find the numbers ... sum.", is wider than the 427
# pixels that Qt gives a box's text. The licence text, one line of some 2,400 pixels, wraps, in
# lines no wider than half the screen but wider than Qt's 427 pixels. The lines are counted in
# the box's pixels, right of its icon's columns (the icon spans the first two lines' rows).
case_box_lines_96_dpi() {
    start_xvfb 1280x1024 -noreset
    xrdb -merge <<<"Xft.dpi: 96" || fail "xrdb could not set Xft.dpi"
    start_window_manager
    start_game
    find_main_window

    open_help_box 3 'About "TallyGrid"'
    local width
    width=$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^WIDTH=//p')
    local -r about_lines=$("$probe" text "$box" $((width / 4)) | head -n -1 | wc -l)
    ((about_lines == 4)) ||
        fail "the About box shows its 4 lines of text as $about_lines:" \
            "$("$probe" text "$box" $((width / 4)))"
    close_box

    open_help_box 1 'TallyGrid licence'
    # The text's left edge, in the lines below the icon.
    local -r left=$(tail -n +2 <<<"$box_lines" | awk 'NR == 1 || $3 < m { m = $3 } END { print m }')
    local -r widest=$(awk -v l="$left" '$4 - l + 1 > w { w = $4 - l + 1 } END { print w }' \
        <<<"$box_lines")
    local -r lines=$(wc -l <<<"$box_lines")
    ((lines >= 2 && widest <= 640 && widest > 450)) ||
        fail "the licence text is $lines line(s) of up to $widest pixels; expected several," \
            "none wider than 640: $box_lines"
    close_box
    # openbox has override-redirect windows of its own, which exit_through_menu would take for
    # the menu.
    "$probe" close "$main_window"
    expect_exit_status 0 "WM_DELETE_WINDOW"
}

no_popup_open() {
    ! popup_open
}

# The help memo under the real mouse: a drag along its first line selects that line, Ctrl+C
# puts it on the clipboard, and a right click opens a menu, which Escape closes.
case_memo_copy() {
    start_xvfb 1280x1024
    start_game
    find_main_window
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "could not focus the window"
    place help
    # Inside its frame and margin, half a line down.
    local -r y=$((place_top + 14)) from=$((place_left + 5)) to=$((place_left + place_width - 4))
    # shellcheck disable=SC2046  # two numbers, split on purpose
    xdotool mousemove --sync --window "$main_window" $(window_point "$from" "$y") mousedown 1
    # shellcheck disable=SC2046
    xdotool mousemove --sync --window "$main_window" $(window_point "$to" "$y") mouseup 1
    xdotool key --clearmodifiers ctrl+c
    local copied
    copied=$("$probe" clipboard) || fail "Ctrl+C put no text on the clipboard"
    [[ $copied == "TallyGrid help:" ]] ||
        fail "the drag and Ctrl+C copied '$copied', expected 'TallyGrid help:'"
    xdotool click 3
    wait_until 10 popup_open || fail "a right click on the help memo opened no menu"
    xdotool key Escape
    wait_until 10 no_popup_open || fail "Escape did not close the memo's menu"
    exit_through_menu
}
