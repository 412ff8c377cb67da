#!/usr/bin/env bash
# The Windows side: cross-builds the core, the platform layer and their tests with MinGW-w64,
# runs the 64-bit tests under Wine, and compiles and links the 32-bit build (the host's real
# target, which this machine cannot run). Needs no display: Wine uses its null driver.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
# Unoptimised and without debug information: it compiles and links fastest, and GCC 12's
# optimiser reports false -Wnull-dereference and -Wrestrict findings inside libstdc++.
lean=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
      -DMELOVIA_WERROR=ON -DMELOVIA_BUILD_UI=OFF -DMELOVIA_BUILD_APPS=OFF
      -DMELOVIA_BUILD_BENCHMARKS=OFF)

step() { printf '\n=== %s ===\n' "$*"; }

for tool in x86_64-w64-mingw32-g++ i686-w64-mingw32-g++ wine wineboot wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "test-windows: $tool is missing (scripts/install-dependencies.sh installs it)" >&2
        exit 1
    fi
done

# Everything Wine writes stays under build/: its prefix, its home and its trash.
export WINEPREFIX="$root/build/wine/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME="$root/build/wine/data"
export XDG_CONFIG_HOME="$root/build/wine/config"
export XDG_RUNTIME_DIR="$root/build/wine/runtime"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT

prepare_wine() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
    # The null graphics driver: windows (the clipboard owner) without an X server.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    wineserver -w
}

step "Windows 64-bit build (MinGW-w64)"
cmake -S . -B build/windows64 "${lean[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/windows64 -j "$jobs"

step "Windows 64-bit tests under Wine"
prepare_wine
status=0
ctest --test-dir build/windows64 --output-on-failure -j "$jobs" || status=$?

# The libraries whole, and one test program to prove they link against the 32-bit system.
step "Windows 32-bit build (compiled and linked, not run)"
cmake -S . -B build/windows32 "${lean[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-i686.cmake" >/dev/null
cmake --build build/windows32 -j "$jobs" --target melovia_core melovia_platform platform_tests

exit "$status"
