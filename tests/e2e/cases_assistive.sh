# A screen reader's harder cases: one click delivered twice, presses in quick succession, and
# what is heard after a check, a reveal and a deal. Sourced by run_e2e.sh; the helpers are
# harness.sh's.
# shellcheck shell=bash
# The harness sets these; see harness.sh.
# shellcheck disable=SC2154

case_assistive_repeats() {
    play_through_atspi atspi_assistive.py repeats
}

case_assistive_order() {
    play_through_atspi atspi_assistive.py order
}

case_assistive_announcements() {
    play_through_atspi atspi_assistive.py announcements
}

case_assistive_done_then_click() {
    play_through_atspi atspi_assistive.py done_then_click
}

case_assistive_box_storm() {
    play_through_atspi atspi_assistive.py box_storm
}

# About or Done pressed and the game told to end by the close box or by Puzzle > Exit, sent with
# the press or once its box is open: the two ends alike.
case_assistive_ends_while_box_open() { play_through_atspi atspi_assistive.py ends_while_box_open; }
case_assistive_about_close_together() { play_through_atspi atspi_assistive.py about_close_together; }
case_assistive_about_exit_together() { play_through_atspi atspi_assistive.py about_exit_together; }
case_assistive_done_close_together() { play_through_atspi atspi_assistive.py done_close_together; }
case_assistive_done_exit_together() { play_through_atspi atspi_assistive.py done_exit_together; }

case_assistive_toggle_events() {
    play_through_atspi atspi_assistive.py toggle_events
}
