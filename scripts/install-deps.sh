#!/usr/bin/env bash
# Installs, with apt-get, whatever Debian packages the build, the tests and the tools need and
# this machine lacks. Runs as root or through sudo; does nothing when all are present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl1-mesa-dev
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsodium-dev libpng-dev
    libexpat1-dev libjpeg-dev libcairo2-dev
    clang libclang-rt-14-dev clang-format
    fonts-dejavu-core fonts-liberation xvfb xauth xdg-utils
    libcli11-dev python3 desktop-file-utils dpkg-dev file
    poppler-utils time libxcb1-dev
    qt6-charts-dev libqt6opengl6-dev
    qt6-l10n-tools qt6-translations-l10n
    qt6-qpa-plugins dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
