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
    libqpdf-dev qpdf libxlsxwriter-dev libzip-dev python3-openpyxl
    scdoc dpkg-dev file
    desktop-file-utils appstream man-db bsdextrautils procps
    debootstrap x11-utils
    clang-format clang-tidy
    emscripten nodejs chromium
    firefox-esr webkit2gtk-driver
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
# Debian's nodejs comes without npm; a node from elsewhere may carry its own.
command -v npm >/dev/null || missing+=(npm)

root=$(realpath "$(dirname "$0")/..")
# The web edition's test tools, pinned by web/package-lock.json.
web_modules() {
    # The lock's checksum, kept beside the modules npm ci put in: another one means the lock has
    # moved on (file times do not tell, as a checkout or npm itself may touch either file).
    local stamp=$root/web/node_modules/.tarvelus-lock-sum
    local sum
    sum=$(sha256sum "$root/web/package-lock.json" | cut -d' ' -f1)
    [[ -f $stamp && $(<"$stamp") == "$sum" ]] && return
    npm ci --prefix "$root/web" --no-audit --no-fund --ignore-scripts
    echo "$sum" >"$stamp"
}
if [[ ${#missing[@]} -eq 0 ]]; then
    web_modules
    exit 0
fi

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
web_modules
