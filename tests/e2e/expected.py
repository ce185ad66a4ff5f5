"""The window's names and texts as the tests expect them, from tests/expected_texts.json, which
the window's own tests read too."""

import json
import os
import re

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                       "expected_texts.json")) as file:
    TEXTS = json.load(file)


def text(key, **values):
    """The text named `key`, each {name} in it replaced by its value."""
    found = TEXTS[key]
    for name, value in values.items():
        found = found.replace("{" + name + "}", str(value))
    return found


def pattern(key, **patterns):
    """A regular expression for the text named `key`: each {name} given matches its pattern,
    the rest as written."""
    found = re.escape(TEXTS[key])
    for name, matches in patterns.items():
        found = found.replace(re.escape("{" + name + "}"), matches)
    return found
