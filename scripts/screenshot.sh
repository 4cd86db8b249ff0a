#!/usr/bin/env bash
# Renders the main window offscreen into docs/main-window.png, showing the
# example configuration docs/example.json.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZRK71_TESTS=OFF >/dev/null
cmake --build "$build" --target zrk71 zrk71_screenshot
"$build/zrk71" build docs/example.json "$build/example.zrk"
"$build/zrk71_screenshot" docs/main-window.png 0 "$build/example.zrk"
echo "docs/main-window.png"
