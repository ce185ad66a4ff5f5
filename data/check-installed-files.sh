#!/usr/bin/env bash
# Fails, naming each missing file, unless an installed tree (a staged install or an unpacked
# package) holds the program, its desktop entry, metainfo, icons and manual page, all under one id.
set -euo pipefail
root=${1:?usage: check-installed-files.sh ROOT  (the directory that holds usr/)}
bindir=${2:-usr/bin}

entries=("$root"/usr/share/applications/*.desktop)
if [[ ${#entries[@]} -ne 1 || ! -f ${entries[0]} ]]; then
    echo "expected exactly one desktop entry in $root/usr/share/applications" >&2
    exit 1
fi
entry=${entries[0]}
id=$(basename "$entry" .desktop)
icon=$(sed -n 's/^Icon=//p' "$entry")
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")

faults=0
fault() {
    echo "$*" >&2
    faults=1
}
need() {
    [[ -f "$root/$1" ]] || fault "missing: $1"
}

[[ "$icon" == "$id" ]] || fault "the desktop entry's icon \"$icon\" is not its id \"$id\""
[[ -x "$root/$bindir/$program" ]] || fault "missing or not executable: $bindir/$program"
need "usr/share/metainfo/$id.metainfo.xml"
need "usr/share/man/man6/$program.6.gz"
need "usr/share/icons/hicolor/scalable/apps/$icon.svg"
for size in 16 22 24 32 48 64 128 256; do
    need "usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
done
exit "$faults"
