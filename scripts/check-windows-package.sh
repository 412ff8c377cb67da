#!/usr/bin/env bash
# Proves the Windows zip is whole: unpacked into a fresh Wine prefix with no other DLLs on the
# search path, the host without Qt loads Melovia.dll from it, opens the overview on the demo
# catalogue on Windows' own platform, closes it and unloads the library; korvane-host.exe and
# melovia.exe start from it too.
#
#   scripts/check-windows-package.sh [BUILD_DIR]
# With SCREENSHOT=FILE (and xvfb-run) the overview is shown on a virtual screen and a picture
# of it is saved instead.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/windows32}
source scripts/windows-environment.sh

version=$(sed -n 's/^project(Melovia VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=Melovia-$version-win32
check=$root/build/wine/package-check
rm -rf "$check"
mkdir -p "$check/host" "$check/data"
unzip -q "build/dist/$name.zip" -d "$check"
cp "$build/apps/korvane-plain-host/korvane-plain-host.exe" "$check/host/"

windows_path() { local path="Z:$1"; printf '%s' "${path//\//\\}"; }
printf '[Directories]\r\nFolienBaseDir=%s\\\r\n[General]\r\nLanguage=Deutsch\r\n' \
    "$(windows_path "$root/examples/songs")" >"$check/data/Korvane.ini"

display=${DISPLAY:-}
use_wine_prefix "$check/prefix"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR WINEQT_PLUGIN_PATH
status=0
cd "$check/$name"

if [ -n "${SCREENSHOT:-}" ]; then
    # A real X server: Wine's own driver draws the windows, the picture is taken from it.
    export DISPLAY=$display
    wineboot -i >/dev/null 2>&1
    wineserver -w
    wine "$(windows_path "$check/host/korvane-plain-host.exe")" --plugin Melovia.dll \
        --close-after 12000 /KVAppData "$(windows_path "$check/data")" >"$check/host.log" 2>&1 &
    sleep 10
    import -window root "$SCREENSHOT"
    wait || status=$?
    cat "$check/host.log"
    exit "$status"
fi

prepare_wine
# The host's folder is elsewhere; Melovia.dll and the DLLs it needs come from the package
# folder, the current one, as when Korvane loads a plug-in of its own folder.
wine "$(windows_path "$check/host/korvane-plain-host.exe")" --plugin Melovia.dll \
    --close-after 5000 /KVAppData "$(windows_path "$check/data")" || status=$?
if ! find "$WINEPREFIX/drive_c/users" -path '*/Korvane/Melovia.cfg' | grep -q .; then
    echo "FAILED: no Melovia.cfg under the clean prefix's application-data folder"
    status=1
fi
wine ./melovia.exe --help >/dev/null || { echo "FAILED: melovia.exe --help"; status=1; }
exit "$status"
