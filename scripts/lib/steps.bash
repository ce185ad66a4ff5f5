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
