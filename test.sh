#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
# errors (the dev preset, in build-asan), and runs every test; then builds core
# and its unit tests for Windows and runs them under Wine; then builds the fuzz
# targets with clang and runs each briefly over its corpus.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
zrk71_install_deps
scripts/check-format.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"
scripts/windows-check.sh
scripts/fuzz.sh smoke
