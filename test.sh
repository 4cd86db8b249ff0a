#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then builds the fuzz targets with clang and runs each briefly over its corpus.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
zrk71_install_deps
scripts/check-format.sh
build=build-asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZRK71_SANITIZE=ON -DZRK71_BENCH=OFF
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure "$@"
scripts/fuzz.sh smoke
