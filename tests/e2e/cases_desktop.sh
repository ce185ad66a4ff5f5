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
