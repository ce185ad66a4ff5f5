# Sourced by scripts/make-root: the Debian archive the fresh roots are made from.

# Prints the Debian archive to debootstrap from: TALLYGRID_MIRROR if set, else the first archive
# this machine's apt takes a Debian release from (sources.list and sources.list.d's one-line
# .list and deb822 .sources files; a release is a suite debootstrap has a script for, which
# -security and -updates suites are not). Prints nothing where there is none, which leaves
# debootstrap its default.
# usage: debian_mirror [APT_FOLDER [DEBOOTSTRAP_SCRIPTS_FOLDER]]  (/etc/apt and debootstrap's own)
debian_mirror() {
    if [[ -n ${TALLYGRID_MIRROR:-} ]]; then
        echo "$TALLYGRID_MIRROR"
        return
    fi
    local -r apt=${1:-/etc/apt} scripts=${2:-/usr/share/debootstrap/scripts}
    local uri suites suite
    while read -r uri suites; do
        for suite in $suites; do
            if [[ -e $scripts/$suite ]]; then
                echo "${uri%/}"
                return
            fi
        done
    done < <(apt_sources "$apt")
}

# Prints "URI SUITE..." for each enabled binary-package source of the apt folder given.
apt_sources() {
    local -r apt=$1
    local file
    for file in "$apt/sources.list" "$apt"/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        # deb [options] URI SUITE COMPONENT...
        sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" |
            awk '$1 == "deb" && NF >= 3 { print $2, $3 }'
    done
    for file in "$apt"/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        # deb822 stanzas: one per paragraph, a field's value may go on over indented lines.
        awk 'BEGIN { RS = ""; FS = "\n" }
            {
                delete field
                for (i = 1; i <= NF; i++) {
                    line = $i
                    if (line ~ /^#/) continue
                    if (line ~ /^[ \t]/) { field[key] = field[key] " " line; continue }
                    key = tolower(substr(line, 1, index(line, ":") - 1))
                    field[key] = substr(line, index(line, ":") + 1)
                }
                if (tolower(field["enabled"]) ~ /no/) next
                if (field["types"] !~ /(^|[ \t])deb([ \t]|$)/) next
                n = split(field["uris"], uris, /[ \t]+/)
                for (u = 1; u <= n; u++)
                    if (uris[u] != "") print uris[u], field["suites"]
            }' "$file"
    done
}
