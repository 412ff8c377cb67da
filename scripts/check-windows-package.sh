#!/usr/bin/env bash
# Proves the Windows zip is whole: unpacked into a fresh Wine prefix with no other DLLs on the
# search path, the host without Qt loads Melovia.dll from it, opens the overview on the demo
# catalogue on Windows' own platform, closes it and unloads the library; melovia.exe starts
# from it too. The overview is shown on a virtual screen (Xvfb, Wine's own X11 driver) and a
# picture of it is saved as build/wine/package-check/overview.png (and as SCREENSHOT=FILE).
#
#   scripts/check-windows-package.sh [BUILD_DIR]
set -euo pipefail
if [ -z "${MELOVIA_VIRTUAL_SCREEN:-}" ]; then
    MELOVIA_VIRTUAL_SCREEN=1 exec xvfb-run -a -s '-screen 0 1280x900x24' "$(realpath "$0")" "$@"
fi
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

export DISPLAY=$display
prepare_wine
picture=$check/overview.png
# The host's folder is elsewhere; Melovia.dll and the DLLs it needs come from the package
# folder, the current one, as when Korvane loads a plug-in of its own folder.
wine "$(windows_path "$check/host/korvane-plain-host.exe")" --plugin Melovia.dll \
    --close-after 15000 /KVAppData "$(windows_path "$check/data")" &
host=$!
# The picture once the overview ("Songübersicht V<version>") is on the screen and has had
# time for its 37 songs.
for _ in $(seq 150); do
    windows=$(xwininfo -root -tree 2>/dev/null || true)
    [[ $windows == *" V$version\":"* ]] && break
    sleep 0.1
done
sleep 4
import -window root "$picture" || { echo "FAILED: no picture of the screen"; status=1; }
[ -z "${SCREENSHOT:-}" ] || cp "$picture" "$SCREENSHOT"
wait "$host" || status=$?
echo "The overview under Wine: $picture"
if ! find "$WINEPREFIX/drive_c/users" -path '*/Korvane/Melovia.cfg' | grep -q .; then
    echo "FAILED: no Melovia.cfg under the clean prefix's application-data folder"
    status=1
fi
wine ./melovia.exe --help >/dev/null || { echo "FAILED: melovia.exe --help"; status=1; }
exit "$status"
