#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need,
# only when some are missing. Sourced by run.sh and test.sh.
zrk71_install_deps() {
    local pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
        qt6-serialport-dev qt6-tools-dev qt6-l10n-tools libqt6svg6 libgl-dev
        libgtest-dev googletest
        xvfb xauth fonts-dejavu-core socat clang-format qt6-translations-l10n poppler-utils
        clang libclang-rt-14-dev g++-mingw-w64-x86-64-posix wine64)
    local missing=()
    local p
    for p in "${pkgs[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
}
