#!/usr/bin/env bash
# Builds Melovia and opens the song overview on the demo catalogue in examples/, through the
# host stand-in korvane-host. Without a display ($DISPLAY empty) it runs on a virtual X
# server, saves a picture of the loaded window and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELOVIA_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target korvane-host Melovia

# The data folder holds Korvane.ini (song folder, language) and Autosave.col.
host=(build/release/apps/korvane-host/korvane-host /KVAppData examples/data)
if [ -n "${DISPLAY:-}" ]; then
    exec "${host[@]}" --open-overview
fi
screenshot="build/release/melovia-demo.png"
rm -f "$screenshot"
xvfb-run -a -s "-screen 0 1280x800x24" "${host[@]}" --open-overview --screenshot "$screenshot"
if [ -f "$screenshot" ]; then
    echo "No display: the song overview ran on a virtual screen; its picture is $screenshot"
else
    echo "No display, and the song overview left no picture." >&2
    exit 1
fi
