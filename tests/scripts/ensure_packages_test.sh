#!/usr/bin/env bash
# The stubs' bodies below are expanded when the stubs run, hence in single quotes.
# shellcheck disable=SC2016
# Runs scripts/ensure-packages among stand-ins for id, dpkg-query, sudo and apt-get, for root, a
# user whom sudo lets in, a user it refuses and a machine without it, and checks what it runs
# and what it tells the user.
# Usage: ensure_packages_test.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: ensure_packages_test.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of the script beside a list of its own: one package present, two absent, one twice.
mkdir -p "$work/scripts/packages" "$work/bin"
cp "$source_dir/scripts/ensure-packages" "$work/scripts/"
printf '# a list\npresent\nabsent-a\n\nabsent-b\nabsent-a\n' >"$work/scripts/packages/one.txt"
printf 'present\n' >"$work/scripts/packages/none-missing.txt"

# Only these tools are on the path, so that a real sudo or apt-get can never be reached.
for tool in bash env grep awk dirname cat; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
stub() {
    printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
stub id '[[ $1 == -u ]] && echo "$STUB_UID"'
stub dpkg-query '[[ ${!#} == present ]] && printf "install ok installed"'
stub apt-get 'echo "apt-get $*" >>"$STUB_LOG"'
sudo_stub='case $STUB_SUDO in
    allowed) [[ $1 == -n || $1 == -v ]] && exit 0; echo -n "sudo " >>"$STUB_LOG"; exec "$@" ;;
    *) echo "sudo: $USER is not in the sudoers file." >&2; exit 1 ;;
esac'

fails=0
# name | uid | sudo: none, allowed, refused | list | exit status | apt-get calls, then what the
# user is told, each line ending in ";"
cases=(
    "root|0|none|one|0|apt-get -o DPkg::Lock::Timeout=600 update -q;apt-get install --no-install-recommends absent-a absent-b -o DPkg::Lock::Timeout=600 -y -q;|"
    "user, sudo allowed|1000|allowed|one|0|sudo apt-get -o DPkg::Lock::Timeout=600 update -q;sudo apt-get install --no-install-recommends absent-a absent-b -o DPkg::Lock::Timeout=600 -y -q;|"
    "user, no sudo|1000|none|one|1||    apt-get update;    apt-get install --no-install-recommends absent-a absent-b;"
    "user, sudo refused|1000|refused|one|1||    apt-get update;    apt-get install --no-install-recommends absent-a absent-b;"
    "nothing missing|1000|none|none-missing|0||"
    "misspelt list|0|none|nosuchlist|2||"
    "misspelt list after a good one|0|none|one nosuchlist|2||"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name uid sudo list want_status want_calls want_lines <<<"$row"
    rm -f "$work/bin/sudo" "$work/log"
    touch "$work/log"
    [[ $sudo == none ]] || stub sudo "$sudo_stub"
    read -ra lists <<<"$list"
    status=0
    told=$(STUB_UID=$uid STUB_SUDO=$sudo STUB_LOG="$work/log" PATH="$work/bin" \
        "$work/scripts/ensure-packages" "${lists[@]}" 2>&1 </dev/null) || status=$?
    calls=$(tr '\n' ';' <"$work/log")
    # The lines for root, indented, as the user is to copy them.
    lines=$(grep '^    ' <<<"$told" | tr '\n' ';' || true)
    if [[ $status != "$want_status" || $calls != "$want_calls" || $lines != "$want_lines" ]]; then
        echo "FAIL $name: exit $status (want $want_status)" >&2
        echo "  apt-get calls: $calls" >&2
        echo "  want:          $want_calls" >&2
        echo "  told: $told" >&2
        echo "  want lines: $want_lines" >&2
        fails=1
    else
        echo "ok   $name"
    fi
done
exit "$fails"
