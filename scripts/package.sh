#!/usr/bin/env bash
# Builds the Debian package from the release build and shows what is in it:
# the control information, the file list and the desktop entry.
# Install it with: apt install ./build-release/zrk71_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zrk71_install_deps
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZRK71_TESTS=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/zrk71_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/zrk71_*.deb)
echo
echo "== $deb: control information"
dpkg-deb --info "$deb"
echo
echo "== contents"
dpkg-deb --contents "$deb"
echo
echo "== desktop entry"
entry=$(mktemp --suffix=.desktop)
trap 'rm -f "$entry"' EXIT
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/zrk71.desktop >"$entry"
cat "$entry"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" && echo "(desktop-file-validate: no complaints)"
fi
