#!/usr/bin/env bash
# Which archive the fresh roots are made from (scripts/lib/mirror.bash), for apt folders of one
# file each: one-line and deb822 sources, security and updates suites, disabled and source-only
# entries, options in brackets, values over several lines, and none at all.
# Usage: debian_mirror_test.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: debian_mirror_test.sh SOURCE_DIR}
# shellcheck source=scripts/lib/mirror.bash
source "$source_dir/scripts/lib/mirror.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset TALLYGRID_MIRROR

# The releases debootstrap knows here.
mkdir "$work/scripts"
touch "$work/scripts/bookworm" "$work/scripts/trixie" "$work/scripts/sid"

# name | file under the apt folder | its lines, "\n" between them | the archive expected
cases=(
    "one-line|sources.list|deb http://a.example/debian bookworm main|http://a.example/debian"
    "security line first|sources.list|deb http://s.example/debian-security bookworm-security main\ndeb http://a.example/debian/ bookworm main|http://a.example/debian"
    "options in brackets|sources.list|deb [arch=amd64 signed-by=/k.gpg] http://a.example/debian trixie main|http://a.example/debian"
    "source packages only|sources.list|deb-src http://src.example/debian bookworm main\n# deb http://old.example/debian bookworm main|"
    "other vendor first|sources.list.d/x.list|deb https://vendor.example/apt nodistro main\ndeb http://a.example/debian sid main|http://a.example/debian"
    "deb822|sources.list.d/debian.sources|Types: deb\nURIs: http://a.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\n\nTypes: deb\nURIs: http://s.example/debian-security\nSuites: bookworm-security\nComponents: main|http://a.example/debian"
    "deb822 security first|sources.list.d/debian.sources|Types: deb\nURIs: http://s.example/debian-security\nSuites: trixie-security\n\nTypes: deb deb-src\nURIs: http://a.example/debian\nSuites: trixie|http://a.example/debian"
    "deb822 disabled, source only|sources.list.d/debian.sources|Enabled: no\nTypes: deb\nURIs: http://off.example/debian\nSuites: bookworm\n\nTypes: deb-src\nURIs: http://src.example/debian\nSuites: bookworm|"
    "deb822 value over lines|sources.list.d/debian.sources|# comment\nTypes: deb\nURIs:\n http://a.example/debian\nSuites:\n bookworm-updates\n bookworm|http://a.example/debian"
    "no sources|sources.list.d/none.txt|deb http://a.example/debian bookworm main|"
)
fails=0
for row in "${cases[@]}"; do
    IFS='|' read -r name file lines expected <<<"$row"
    rm -rf "$work/apt"
    mkdir -p "$work/apt/sources.list.d"
    printf '%b\n' "$lines" >"$work/apt/$file"
    got=$(debian_mirror "$work/apt" "$work/scripts")
    if [[ $got != "$expected" ]]; then
        echo "FAIL [$name]: chose '$got', expected '$expected'" >&2
        fails=$((fails + 1))
    fi
done
# The user's own choice wins over apt's.
got=$(TALLYGRID_MIRROR=http://mine.example/debian debian_mirror "$work/apt" "$work/scripts")
[[ $got == http://mine.example/debian ]] ||
    { echo "FAIL [TALLYGRID_MIRROR]: chose '$got'" >&2; fails=$((fails + 1)); }
((fails == 0)) || exit 1
echo "debian_mirror: every apt folder gives the archive expected"
