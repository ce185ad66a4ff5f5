# The window played, closed and ended: round trips under display conditions, the close box,
# SIGTERM, the window icon, the startup notification and a screen reader through AT-SPI.
# shellcheck shell=bash
# The harness sets work, program, probe, case_name and scale.
# shellcheck disable=SC2154,SC2034

# The cases that start the game under one condition, click one number and leave by the menu. A
# row: screen size, QT_SCALE_FACTOR, Xft.dpi (- for the server's default), the field clicked, a
# step before the click and one after it (- for none), and the game's environment.
declare -A round_trips=(
    [play]="1280x1024 1 - 0 0 - press_done_and_dismiss_box"
    [scale_2]="2560x1600 2 - 2 3 - - QT_SCALE_FACTOR=2"
    [no_fonts]="1280x1024 1 - 3 1 - - FONTCONFIG_FILE=$no_fonts_config"
    [dpi_144]="1600x1000 1 144 1 1 expect_described_place -"
    [dpi_144_scale_2]="2560x1600 2 144 0 2 - - QT_SCALE_FACTOR=2"
)

round_trip() {
    local screen dpi row column before after environment
    read -r screen scale dpi row column before after environment <<<"${round_trips[$case_name]}"
    if [[ $dpi == - ]]; then
        start_xvfb "$screen"
    else
        # Without -noreset, Xvfb would drop the setting when xrdb disconnects.
        start_xvfb "$screen" -noreset
        xrdb -merge <<<"Xft.dpi: $dpi" || fail "xrdb could not set Xft.dpi"
        [[ $(xrdb -query) == *"Xft.dpi:"*$dpi* ]] || fail "Xft.dpi did not stay set"
    fi
    # shellcheck disable=SC2086  # the settings are split into words on purpose
    start_game $environment
    find_main_window
    [[ $before == - ]] || "$before"
    toggle_and_check "$row" "$column"
    [[ $after == - ]] || "$after"
    exit_through_menu
}

# The window keeps its pixels and its place whatever DPI the desktop reports.
expect_described_place() {
    local x y height
    read -r x y height < <(xdotool getwindowgeometry --shell "$main_window" |
        awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"], v["HEIGHT"] }')
    [[ "$x,$y" == "292,25" ]] || fail "the window opened at $x,$y, expected 292,25"
    place client
    ((height - client_top == place_height)) ||
        fail "the client area is $((height - client_top)) pixels high, expected $place_height"
    echo "[$case_name] window at $x,$y, $place_width x $height, client area from y = $client_top"
}

# What a window manager sends for the close box: WM_DELETE_WINDOW.
case_close_box() {
    start_xvfb 1280x1024
    start_game
    find_main_window
    "$probe" close "$main_window"
    expect_exit_status 0 "WM_DELETE_WINDOW"
}

# A screen reader's view through the real AT-SPI bridge: a field's checked state and announcement,
# a menu item that answers at once, and Puzzle > New pressed inside Done's box changing nothing.
case_atspi() {
    play_through_atspi atspi_check.py
}

# The sizes of the icon the window hands the window manager, smallest first: "16x16 22x22 ...".
window_icon_sizes() {
    xprop -id "$main_window" -notype _NET_WM_ICON |
        sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | paste -sd ' '
}

# Makes DIR/icons/hicolor an icon theme with one fixed-size folder per SIZE=FILE given.
make_icon_theme() {
    local -r theme=$1/icons/hicolor
    shift
    local entry size folders=() sections=()
    for entry in "$@"; do
        size=${entry%%=*}
        mkdir -p "$theme/${size}x$size/apps"
        cp "${entry#*=}" "$theme/${size}x$size/apps/"
        folders+=("${size}x$size/apps")
        sections+=("" "[${size}x$size/apps]" "Size=$size" "Type=Fixed")
    done
    local IFS=,
    printf '%s\n' "[Icon Theme]" "Name=Hicolor" "Directories=${folders[*]}" "${sections[@]}" \
        >"$theme/index.theme"
}

# The window's icon is the one built in, in every size it has up to 128 pixels (so that the
# property has room for all the small ones), whatever copy an icon theme holds: no theme is read.
case_window_icon() {
    local -r icons=$(dirname "$0")/../../data/icons/hicolor
    local -r no_icons=$work/no-icons one_size=$work/one-size installed=$work/installed
    mkdir -p "$no_icons"
    # A theme whose only copy of the game's icon is a size the built-in icon lacks.
    make_icon_theme "$one_size" "40=$(echo "$icons"/48x48/apps/*.png)"
    # The icons as the package installs them, 256 pixels among them.
    local folder size installed_icons=()
    for folder in "$icons"/*x*; do
        size=${folder##*/}
        installed_icons+=("${size%%x*}=$(echo "$folder"/apps/*.png)")
    done
    make_icon_theme "$installed" "${installed_icons[@]}"
    start_xvfb 1280x1024
    local data_dirs expected
    while IFS='|' read -r data_dirs expected; do
        start_game XDG_DATA_HOME="$no_icons" XDG_DATA_DIRS="$data_dirs"
        find_main_window
        [[ $(window_icon_sizes) == "$expected" ]] ||
            fail "with XDG_DATA_DIRS=$data_dirs the window's icon comes in '$(window_icon_sizes)'," \
                "expected '$expected'"
        "$probe" close "$main_window"
        expect_exit_status 0 "WM_DELETE_WINDOW"
        rm -f "$work/game.status" "$work/game.pid"
    done <<EOF
$no_icons|16x16 22x22 24x24 32x32 48x48 64x64 128x128
$one_size|16x16 22x22 24x24 32x32 48x48 64x64 128x128
$installed|16x16 22x22 24x24 32x32 48x48 64x64 128x128
EOF
}

# SIGTERM, as when the session ends, closes the game as Exit does, even with a message box open.
case_sigterm() {
    start_xvfb 1280x1024
    start_game
    find_main_window
    click_centre "done"
    wait_until 10 dialog_open || fail "no message box appeared after Done"
    term_game
    expect_exit_status 0 "SIGTERM"
}

# A launcher that honours the desktop entry's StartupNotify shows a busy cursor until the program
# it started says, under the id it was given, that its window is up.
case_startup_notification() {
    start_xvfb 1280x1024
    "$probe" startup 30 >"$work/startup" 2>&1 &
    local -r listener=$!
    wait_until 10 grep -qx listening "$work/startup" || fail "x_probe did not start listening"
    local -r id=tallygrid-e2e-$$_TIME0
    start_game DESKTOP_STARTUP_ID="$id"
    find_main_window
    wait "$listener" || fail "the game never ended its startup notification"
    [[ $(sed -n 2p "$work/startup") == "remove: ID=$id" ]] ||
        fail "the startup notification said '$(sed -n 2p "$work/startup")', expected 'remove: ID=$id'"
    exit_through_menu
}
