#!/usr/bin/env bash
# Runs the built tallygrid end to end, one case per call, under its own Xvfb with real X input.
# usage: run_e2e.sh <case> <tallygrid> <x_probe> <fonts.conf that knows no fonts>
set -euo pipefail

if (($# != 4)); then
    echo "usage: $0 <case> <tallygrid> <x_probe> <fonts.conf that knows no fonts>" >&2
    exit 2
fi
# The cases use them all.
# shellcheck disable=SC2034
readonly case_name=$1 program=$2 probe=$3 no_fonts_config=$4

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"
# The cases, grouped by topic, one cases_<topic>.sh each.
for cases_file in "$here"/cases_*.sh; do
    # shellcheck source=/dev/null
    source "$cases_file"
done

if [[ -v round_trips[$case_name] ]]; then
    round_trip
else
    declare -F "case_$case_name" >/dev/null || fail "no such case"
    "case_$case_name"
fi
echo "PASS [$case_name]"
