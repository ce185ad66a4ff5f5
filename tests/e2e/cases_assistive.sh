# A screen reader's harder cases: one click delivered twice, presses in quick succession, and
# what is heard after a check, a reveal and a deal. Sourced by run_e2e.sh, whose helpers it uses.

# Runs one check of atspi_assistive.py against the game on a private accessibility bus.
assistive_check() {
    start_xvfb 1280x1024
    start_accessibility_bus
    start_game QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    find_main_window
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "could not focus the game window"
    local status=0
    # Debian's own Python, the one python3-pyatspi is installed for.
    timeout 50 /usr/bin/python3 -B "$(dirname "${BASH_SOURCE[0]}")/atspi_assistive.py" "$1" \
        >"$work/atspi_assistive.out" 2>&1 || status=$?
    cat "$work/atspi_assistive.out"
    ((status != 124)) || fail "the AT-SPI check did not finish within 50 s"
    ((status == 0)) || fail "the AT-SPI check failed"
    expect_exit_status 0 "Puzzle > Exit pressed through AT-SPI"
}

case_assistive_repeats() {
    assistive_check repeats
}

case_assistive_order() {
    assistive_check order
}

case_assistive_announcements() {
    assistive_check announcements
}
