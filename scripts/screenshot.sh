#!/usr/bin/env bash
# Renders the main window offscreen into docs/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZRK71_TESTS=OFF >/dev/null
cmake --build "$build" --target zrk71_screenshot
mkdir -p docs
"$build/zrk71_screenshot" docs/main-window.png
echo "docs/main-window.png"
