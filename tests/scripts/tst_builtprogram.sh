#!/bin/sh
# scripts/run and scripts/demo start the program through scripts/builtprogram.sh: the 32-bit program
# under the emulator that scripts/build configured its tree with, any other program directly, and
# nothing when the build made none. Stand-ins for the programs and the emulator say how they were
# started.
#   sh tst_builtprogram.sh <source tree> <scratch folder>
set -eu
top=$1
work=$2
rm -rf "$work"
mkdir -p "$work/build/kavrin" "$work/build32" "$work/none/kavrin"

standIn() { # file, name it answers with
    printf '#!/bin/sh\necho "%s $*"\n' "$2" >"$1"
    chmod 755 "$1"
}
standIn "$work/build/kavrin/kavrinApp64" kavrinApp64
standIn "$work/build/kavrin/kavrinApp" kavrinApp
standIn "$work/emulator" emulator

# How the helper starts the program of the bitness from the build folder, the 32-bit tree's cache
# holding the line (none: no cache).
started() { # build folder, bits, cache line
    if [ "$3" = none ]; then
        rm -f "$work/build32/CMakeCache.txt"
    else
        printf '%s\nKAVRIN_EMULATOR_OTHER:STRING=other\n' "$3" >"$work/build32/CMakeCache.txt"
    fi
    # A shell of its own, with -e as the scripts have it.
    KAVRIN_BUILD_DIR=$1 KAVRIN_BUILD32_DIR=$work/build32 sh -eu -c '
        top=$1
        . "$top/scripts/builtprogram.sh"
        built_program "$2"
        ${emulator:+"$emulator"} "$program" -AUTOCONVERT "a b.mp4"' tst_builtprogram.sh "$top" "$2" 2>&1 ||
        echo "failed"
}

failures=0
expect() { # case name, what happened, what should have
    if [ "$2" = "$3" ]; then
        echo "PASS: $1"
    else
        echo "FAIL: $1: \"$2\", expected \"$3\""
        failures=$((failures + 1))
    fi
}

expect "32-bit, configured with an emulator" \
    "$(started "$work/build" 32 "KAVRIN_EMULATOR:UNINITIALIZED=$work/emulator")" \
    "emulator $work/build/kavrin/kavrinApp -AUTOCONVERT a b.mp4"
expect "32-bit, an emulator typed in the cache" \
    "$(started "$work/build" 32 "KAVRIN_EMULATOR:STRING=$work/emulator")" \
    "emulator $work/build/kavrin/kavrinApp -AUTOCONVERT a b.mp4"
expect "32-bit, configured without an emulator" \
    "$(started "$work/build" 32 "KAVRIN_EMULATOR:UNINITIALIZED=")" "kavrinApp -AUTOCONVERT a b.mp4"
expect "32-bit, no cache" "$(started "$work/build" 32 none)" "kavrinApp -AUTOCONVERT a b.mp4"
expect "64-bit, whatever the 32-bit tree has" \
    "$(started "$work/build" 64 "KAVRIN_EMULATOR:UNINITIALIZED=$work/emulator")" "kavrinApp64 -AUTOCONVERT a b.mp4"
expect "no program built" "$(started "$work/none" 32 "KAVRIN_EMULATOR:UNINITIALIZED=$work/emulator")" \
    "tst_builtprogram.sh: the build made no program $work/none/kavrin/kavrinApp
failed"
[ "$failures" -eq 0 ]
