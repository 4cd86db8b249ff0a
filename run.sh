#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the configurator.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
zrk71_install_deps
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZRK71_TESTS=OFF >/dev/null
cmake --build "$build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display found (DISPLAY is not set); start the configurator under a virtual display with: xvfb-run -a ./run.sh"
    exit 1
fi
exec "$build/zrk71" "$@"
