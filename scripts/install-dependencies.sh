#!/usr/bin/env bash
# Installs what building, running and testing Melovia needs on Debian 12 (as root).
# Quiet and quick when everything is there already.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git clang-format ccache
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-translations-l10n qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    mingw-w64 libz-mingw-w64-dev wine64 wine wine32:i386 dpkg-dev librsvg2-bin
    libsqlite3-dev libxlsxwriter-dev poppler-utils
    xvfb xauth xclip trash-cli python3 python3-xlrd imagemagick fonts-dejavu-core
)

# 32-bit Wine runs the 32-bit Windows build; it comes from the i386 side of the archive.
multiarch_missing=false
dpkg --print-foreign-architectures | grep -qx i386 || multiarch_missing=true

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Run this as root (or install the packages above yourself)." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if $multiarch_missing; then
    dpkg --add-architecture i386
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
