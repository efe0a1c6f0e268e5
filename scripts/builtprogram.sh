# Sourced by the scripts that start the program a build made (run, demo), after they set $top to the
# source tree. Build folders as scripts/build makes them.
# shellcheck disable=SC2034 # build, program and emulator are the caller's
build=${KAVRIN_BUILD_DIR:-$top/build}
build32=${KAVRIN_BUILD32_DIR:-${build}32}

# Sets program to the executable of the given bitness (64 or 32) in the program folder, and emulator to
# what must start it, as scripts/build configured its tree: qemu-i386 for the 32-bit program where the
# kernel cannot start it, else empty. Start it with: ${emulator:+"$emulator"} "$program" arguments...
# Fails, saying why, when the build made no such program.
built_program() {
    program=$build/kavrin/kavrinApp64
    emulator=
    if [ "$1" = 32 ]; then
        program=$build/kavrin/kavrinApp
        if [ -f "$build32/CMakeCache.txt" ]; then
            emulator=$(sed -n 's/^KAVRIN_EMULATOR:[A-Z]*=//p' "$build32/CMakeCache.txt")
        fi
    fi
    if [ ! -x "$program" ]; then
        echo "$(basename "$0"): the build made no program $program" >&2
        return 1
    fi
}
