#!/usr/bin/env bash
# Builds core and its unit tests for 64-bit Windows with MinGW-w64 (the
# windows-cross preset, in build/windows-cross) and runs them under Wine, in a
# Wine prefix of their own in the build folder. Warnings are errors, as in the
# rest of ./test.sh. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows-cross -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build --preset windows-cross
ctest --preset windows-cross "$@"
