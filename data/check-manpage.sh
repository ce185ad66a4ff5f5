#!/bin/sh
# Fails, repeating what was said, when man or lexgrog finds fault with the manual page given.
set -eu
page=$1
# The same call lintian makes: groff's own warnings, with the page rendered and thrown away.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    printf '%s\n' "$warnings" >&2
    exit 1
fi
# whatis and apropos find the page only through a NAME section that lexgrog can read.
lexgrog "$page"
