#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz and runs them.
#   scripts/fuzz.sh smoke              each target over its corpus for a few seconds
#   scripts/fuzz.sh run NAME [ARGS]    one target for a long run, niced; new inputs are
#                                      kept in build-fuzz/corpus/NAME, findings in
#                                      build-fuzz/artifacts; ARGS go to libFuzzer
#                                      (e.g. -runs=10000000 or -max_total_time=600)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++
fi
cmake --build "$build"
case "${1:-smoke}" in
smoke)
    ctest --test-dir "$build" --output-on-failure
    ;;
run)
    name=$2
    shift 2
    mkdir -p "$build/corpus/$name" "$build/artifacts"
    dict=()
    if [ -f "fuzz/$name.dict" ]; then
        dict=(-dict="fuzz/$name.dict")
    fi
    exec nice -n 19 "$build/$name" -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
        "${dict[@]}" "$@" "$build/corpus/$name" "fuzz/corpus/$name"
    ;;
*)
    echo "usage: scripts/fuzz.sh smoke | run NAME [libFuzzer arguments]" >&2
    exit 2
    ;;
esac
