#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the configurator
# with the terminal simulator zrk71-sim on COM 1. With --real, or when a
# ZRK71_COM<n> variable is already set, the configurator uses the real ports.
set -euo pipefail
cd "$(dirname "$0")"
# Said before anything is installed or built: without a display the window
# cannot open.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display found (DISPLAY is not set); start the configurator under a virtual display with: xvfb-run -a ./run.sh"
    exit 1
fi
source scripts/deps.sh
zrk71_install_deps
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZRK71_TESTS=OFF >/dev/null
cmake --build "$build"

real=0
args=()
for arg in "$@"; do
    if [ "$arg" = "--real" ]; then
        real=1
    else
        args+=("$arg")
    fi
done
if env | grep -q '^ZRK71_COM[0-9]*='; then
    real=1
fi
if [ "$real" = 1 ]; then
    exec "$build/zrk71" "${args[@]}"
fi

# The simulator keeps the terminal's parameters in a file, so that what was
# sent can be received again in a later run.
simout=$(mktemp)
"$build/zrk71-sim" --memory "$build/zrk71-sim-terminal.bin" >"$simout" &
simpid=$!
trap 'kill "$simpid" 2>/dev/null || true; wait "$simpid" 2>/dev/null || true; rm -f "$simout"' EXIT
for _ in $(seq 50); do
    grep -q '^ZRK71_COM1=' "$simout" && break
    sleep 0.1
done
if ! grep -q '^ZRK71_COM1=' "$simout"; then
    echo "run.sh: zrk71-sim did not start"
    exit 1
fi
export "$(grep '^ZRK71_COM1=' "$simout")"
echo "run.sh: COM 1 is the terminal simulator on $ZRK71_COM1 (./run.sh --real uses the real ports)"
"$build/zrk71" "${args[@]}"
