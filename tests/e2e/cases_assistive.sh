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
