#!/usr/bin/env bash
# The Windows side: 32-bit Windows, the host's real target, cross-built with MinGW-w64 and run
# under 32-bit Wine. Needs no display: Wine uses its null driver.
#
# By default everything with the window: Melovia.dll, korvane-host.exe, melovia.exe, the host
# without Qt and every test, against the Qt, SQLite and libxlsxwriter of
# scripts/build-windows-deps.sh (built once, then cached; the first build takes 20 minutes on two
# free cores), then the zip, opened by the host without Qt in a clean Wine prefix. With
# MELOVIA_WINDOWS_WINDOW=0 only the core, the platform layer, their tests and the host without
# Qt (checked on stand-in plug-ins).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

step() { printf '\n=== %s ===\n' "$*"; }

for tool in i686-w64-mingw32-g++-posix wine wineboot wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "test-windows: $tool is missing (scripts/install-dependencies.sh installs it)" >&2
        exit 1
    fi
done

# Everything Wine writes stays under build/: its prefix, its home and its trash.
source scripts/windows-environment.sh
use_wine_prefix "$root/build/wine/prefix"
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT

# Unoptimised and without debug information: it compiles and links fastest, and GCC 12's
# optimiser reports false -Wnull-dereference and -Wrestrict findings inside libstdc++.
lean=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
      -DMELOVIA_WERROR=ON -DMELOVIA_BUILD_BENCHMARKS=OFF
      -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)")
status=0

# Where the machine runs no 32-bit code, the 32-bit programs are built but not run; the tests
# without the window run as 64-bit Windows programs under 64-bit Wine instead.
runs_32bit=true
if ! runs_32bit_programs; then
    runs_32bit=false
    echo "test-windows: this machine runs no 32-bit programs (its kernel or hypervisor lacks" \
        "32-bit support): the 32-bit build is built and packaged, not run" >&2
fi

# The core, the platform layer and their tests as 64-bit Windows programs, run under 64-bit
# Wine in a prefix of their own.
run_64bit_core_tests() {
    local build=build/windows64-core
    unset PKG_CONFIG_LIBDIR WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR
    # Our programs load MinGW's libgcc and winpthread DLLs, as Qt's do.
    export WINEPATH
    WINEPATH="$(wine_path_list "$(mingw_runtime_dirs x86_64)")"
    step "Windows 64-bit build without the window, for its tests (MinGW-w64)"
    use_64bit_wine "$root/build/wine/bin"
    use_wine_prefix "$root/build/wine/prefix64"
    cmake -S . -B "$build" "${lean[@]}" -DMELOVIA_BUILD_UI=OFF -DMELOVIA_BUILD_APPS=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$root/build/wine/bin/wine" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$build" -j "$jobs"
    step "Windows 64-bit tests under Wine"
    prepare_wine
    ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
}

if [ "${MELOVIA_WINDOWS_WINDOW:-1}" != 1 ]; then
    build=build/windows32-core
    export WINEPATH
    WINEPATH="$(wine_path_list "$(mingw_runtime_dirs)")"
    step "Windows 32-bit build without the window (MinGW-w64)"
    cmake -S . -B "$build" "${lean[@]}" -DMELOVIA_BUILD_UI=OFF -DMELOVIA_BUILD_APPS=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-i686.cmake" >/dev/null
    cmake --build "$build" -j "$jobs"
    if $runs_32bit; then
        step "Windows 32-bit tests under Wine"
        prepare_wine
        ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
    else
        run_64bit_core_tests
    fi
    exit "$status"
fi

build=build/windows32
step "Windows dependencies (Qt, SQLite, libxlsxwriter; built once, then cached)"
deps=$(scripts/build-windows-deps.sh | tail -n1)
echo "$deps"
# Programs in the build tree find Qt's and the compiler's DLLs here.
export WINEPATH
WINEPATH="$(wine_path_list "$deps/bin" "$(mingw_runtime_dirs)")"
export PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig:/usr/i686-w64-mingw32/lib/pkgconfig"
# The tests' window runs on the offscreen platform with real fonts; Wine hands QT_* variables
# to Windows programs only under a WINE prefix. Without a console Qt's test output would go to
# the debugger, not to ctest.
export WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
export WINEQT_FORCE_STDERR_LOGGING=1

step "Windows 32-bit build with the window (MinGW-w64)"
cmake -S . -B "$build" "${lean[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$deps/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
cmake --build "$build" -j "$jobs"

if $runs_32bit; then
    step "Windows 32-bit tests under Wine"
    prepare_wine
    # The library keeps its settings in the user's application-data folder whatever the tests
    # say; each run starts without those of an earlier one.
    rm -rf "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Korvane"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
fi

step "Windows package"
scripts/package-windows.sh "$build" "$deps"

if $runs_32bit; then
    step "The package in a clean Wine prefix, opened by a host without Qt"
    scripts/check-windows-package.sh "$build" || status=$?
else
    # Qt is built for 32-bit Windows only; without the window the tests still run as 64-bit.
    run_64bit_core_tests
fi

exit "$status"
