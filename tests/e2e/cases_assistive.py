"""A screen reader's harder cases, each an AT-SPI check of atspi_assistive.py played against
the game: one click delivered twice, presses in quick succession, boxes and the game's end sent
together, and what is heard after a check, a reveal and a deal."""


def atspi(check):
    return lambda run: run.play_through_atspi(f"atspi_assistive.{check}")


CASES = [
    ("assistive_repeats", "a Press and a real click together toggle once; clicks 100 ms apart "
     "twice", atspi("check_repeats")),
    ("assistive_order", "Done, then New pressed together, with and without a real click on Done "
     "after them: Done's box first, then an Open round, in each of 6 trials",
     atspi("check_order")),
    ("assistive_done_then_click", "Done pressed, a field clicked 10 ms later: the marks as Done "
     "found them", atspi("check_done_then_click")),
    ("assistive_box_storm", "1,000 presses of About and Source and copyright: never two boxes "
     "open", atspi("check_box_storm")),
    ("assistive_toggle_events", "every event of 8 toggles: the check box, the message going and "
     "coming", atspi("check_toggle_events")),
    ("assistive_about_close_together", "About pressed and the close box sent with it",
     atspi("check_about_close_together")),
    ("assistive_about_exit_together", "About pressed and Puzzle > Exit sent with it",
     atspi("check_about_exit_together")),
    ("assistive_done_close_together", "Done pressed and the close box sent with it",
     atspi("check_done_close_together")),
    ("assistive_done_exit_together", "Done pressed and Puzzle > Exit sent with it",
     atspi("check_done_exit_together")),
    ("assistive_ends_while_box_open", "the four, each sent 20 ms after the box opened: all "
     "dropped", atspi("check_ends_while_box_open")),
    ("assistive_announcements", "heard after a failed check, after Show and after New",
     atspi("check_announcements")),
]
