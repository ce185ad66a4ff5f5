# Sourced by the scripts: a line saying what each step does, the packages, and a preset's build.

# Step lines go to standard error, which keeps standard output for what a script prints as its
# result (scripts/build-deb's package path).
step() {
    printf '%s: %s\n' "${0##*/}" "$*" >&2
}

# Installs what the named lists of scripts/packages/ hold and the machine lacks.
ensure_packages() {
    step "checking the packages of ${*/%/.txt} (scripts/packages/)"
    scripts/ensure-packages "$@" >&2
}

# Configures the preset, then builds it (further arguments go to the build). Configuring every
# time costs a few seconds and mends a build folder that a failed or interrupted configure left
# unable to build.
build_preset() {
    local preset=$1
    shift
    step "configuring build/$preset (cmake --preset $preset)"
    cmake --preset "$preset" >/dev/null
    step "building build/$preset"
    cmake --build --preset "$preset" "$@"
}

# Copies the source tree into the folder given (made if need be), without build folders: in a
# git work tree, the files git keeps or would keep as they are now, uncommitted edits included;
# elsewhere (an unpacked archive, even inside another work tree), everything but build/.
copy_tree() {
    local destination=$1
    mkdir -p "$destination"
    if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                if [[ -e $file ]]; then printf '%s\0' "$file"; fi
            done |
            tar --null --files-from=- -cf - | tar -xf - -C "$destination"
    else
        tar --exclude=./build -cf - . | tar -xf - -C "$destination"
    fi
}
