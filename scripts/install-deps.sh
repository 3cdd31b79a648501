#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need; only what is missing.
set -euo pipefail

packages=(
    cmake g++ make
    qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin libgl-dev
    fonts-wine fonts-liberation
    xvfb xauth openbox
    at-spi2-core dbus-daemon python3-pyatspi
    qt6-translations-l10n
    weston qt6-wayland
    hunspell myspell-et
    poppler-utils
    libqpdf-dev qpdf libxlsxwriter-dev python3-openpyxl
    scdoc dpkg-dev file
    desktop-file-utils appstream man-db bsdextrautils procps
    debootstrap x11-utils
    clang-format clang-tidy
    emscripten nodejs
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
