#!/usr/bin/env bash
# Makes build/dist/Melovia-<version>-win32.zip from the 32-bit Windows build: Melovia.dll,
# korvane-host.exe and melovia.exe, the Qt and MinGW runtime DLLs they load (found by
# following their imports, so nothing else goes in), Qt's Windows platform and style
# plug-ins, Qt's German catalogue and a short install note.
#
#   scripts/package-windows.sh [BUILD_DIR [DEPS_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows32}
deps=${2:-$(scripts/build-windows-deps.sh --print)}
source scripts/windows-environment.sh

version=$(sed -n 's/^project(Melovia VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=Melovia-$version-win32
dist=build/dist
stage=$dist/$name
rm -rf "$stage" "$dist/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"

cp "$build/src/plugin/Melovia.dll" "$build/apps/korvane-host/korvane-host.exe" \
    "$build/apps/melovia/melovia.exe" "$stage/"
cp "$deps/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$deps/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp /usr/share/qt6/translations/qtbase_de.qm "$stage/translations/"

# The DLLs every program and plug-in imports, and theirs in turn, where they are ours to ship
# (the rest is Windows' own).
mapfile -t search_dirs < <(printf '%s\n' "$deps/bin"; mingw_runtime_dirs)
imports() { i686-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
find_shipped() {
    local dir
    for dir in "${search_dirs[@]}"; do
        if [ -f "$dir/$1" ]; then
            echo "$dir/$1"
            return
        fi
    done
}
mapfile -t queue < <(find "$stage" -name '*.dll' -o -name '*.exe')
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while IFS= read -r dll; do
        [ -f "$stage/$dll" ] && continue
        source_file=$(find_shipped "$dll")
        [ -n "$source_file" ] || continue
        cp "$source_file" "$stage/$dll"
        queue+=("$stage/$dll")
    done < <(imports "$file")
done

# Users get no debug information: Debian's MinGW runtime and our test build carry it, and it
# is most of their size.
find "$stage" \( -name '*.dll' -o -name '*.exe' \) -exec i686-w64-mingw32-strip --strip-debug {} +

# Windows-1252 with CRLF line ends, as any Windows editor reads it.
cat <<EOF | iconv -f UTF-8 -t CP1252 | sed 's/$/\r/' >"$stage/INSTALL.txt"
Melovia $version for Korvane (32-bit Windows)

Deutsch
  Alle Dateien und Ordner dieses Archivs gehören in denselben Ordner wie Melovia.dll:
  die Qt- und Laufzeit-DLLs, die Ordner platforms, styles und translations. Wo Korvane
  seine Plug-ins sucht, legt Korvane fest; dorthin kommt Melovia.dll mit diesen Dateien.
  korvane-host.exe öffnet die Liederübersicht ohne Korvane, melovia.exe ist das
  Kommandozeilenwerkzeug (melovia --help).

English
  Every file and folder of this archive goes into the same folder as Melovia.dll: the Qt
  and runtime DLLs, the folders platforms, styles and translations. Where Korvane looks
  for plug-ins is Korvane's business; Melovia.dll goes there with these files.
  korvane-host.exe opens the song overview without Korvane; melovia.exe is the
  command-line tool (melovia --help).
EOF

(cd "$dist" && rm -f "$name.zip" && zip -qr9 "$name.zip" "$name")
echo "$dist/$name.zip: $(du -k "$dist/$name.zip" | cut -f1) KB packed, $(du -sk "$stage" | cut -f1) KB unpacked"
