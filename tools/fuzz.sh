#!/usr/bin/env bash
# The fuzz targets under libFuzzer: built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into their own build folder, run from the corpus kept in
# tests/proof/corpus/TARGET, and that corpus minimised again afterwards.
#
#   tools/fuzz.sh build                      configure and build both fuzz programs
#   tools/fuzz.sh run TARGET [SECONDS [FLAG...]]
#                                            fuzz TARGET (game or scores) for SECONDS (600), with
#                                            any further libFuzzer flags; new inputs collect in
#                                            BUILD/work-TARGET, the log in BUILD/run-TARGET
#   tools/fuzz.sh merge TARGET               minimise the kept corpus and the inputs found into
#                                            a fresh folder and make that the kept corpus
#
# BUILD is build-fuzz in the project folder, or $FUZZ_BUILD.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
cxx=${FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}

usage() {
    sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
    exit 2
}

target_of() {
    case "${1:-}" in
    game | scores) echo "$1" ;;
    *) usage ;;
    esac
}

build() {
    local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
    flags+=" -fno-omit-frame-pointer"
    cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARVOLIN_WITH_UI=OFF -DTARVOLIN_WITH_BENCH=OFF -DTARVOLIN_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
    cmake --build "$build" -j2 --target tarvolin_fuzz_game tarvolin_fuzz_scores
}

run() {
    local target seconds
    target=$(target_of "${1:-}")
    seconds=${2:-600}
    shift $(($# < 2 ? $# : 2))
    local program="$build/tests/proof/tarvolin_fuzz_$target"
    [[ -x $program ]] || build
    mkdir -p "$build/work-$target" "$build/run-$target"
    cd "$build/run-$target"
    # The kept corpus is read only; what the run finds goes to the work folder.
    "$program" -jobs=1 -workers=1 -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/run-$target/" "$@" \
        "$build/work-$target" "$root/tests/proof/corpus/$target"
}

merge() {
    local target
    target=$(target_of "${1:-}")
    local program="$build/tests/proof/tarvolin_fuzz_$target"
    local kept="$root/tests/proof/corpus/$target"
    local fresh="$build/merged-$target"
    rm -rf "$fresh"
    mkdir -p "$fresh" "$build/work-$target"
    "$program" -merge=1 "$fresh" "$kept" "$build/work-$target"
    rm -rf "$kept"
    mkdir -p "$kept"
    cp "$fresh"/* "$kept"/
    echo "kept corpus $kept: $(ls "$kept" | wc -l) files, $(du -sh "$kept" | cut -f1)"
}

case "${1:-}" in
build) build ;;
run) shift; run "$@" ;;
merge) shift; merge "$@" ;;
*) usage ;;
esac
