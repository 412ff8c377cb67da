# Sourced by the Windows scripts: where Wine keeps its state, and where Windows programs of
# the 32-bit build find their DLLs.

# The compiler's runtime DLLs (libstdc++, libgcc, winpthread) for the POSIX-thread MinGW-w64,
# of the 32-bit target or of the one named (x86_64).
mingw_runtime_dirs() {
    local target=${1:-i686}-w64-mingw32 gcc_dir
    gcc_dir=$(dirname "$("$target-g++-posix" -print-libgcc-file-name)")
    printf '%s\n' "$gcc_dir" "/usr/$target/lib"
}

# Unix folders as one WINEPATH value (Wine maps them through its Z: drive).
wine_path_list() {
    local entry list=""
    for entry in "$@"; do
        while IFS= read -r line; do
            [ -n "$line" ] && list+="${list:+;}Z:${line//\//\\}"
        done <<<"$entry"
    done
    printf '%s' "$list"
}

# A Wine prefix of our own, with its home, data and trash beside it; no display.
use_wine_prefix() {
    local prefix=$1 base
    base=$(dirname "$prefix")
    export WINEPREFIX=$prefix
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export XDG_DATA_HOME="$base/data" XDG_CONFIG_HOME="$base/config"
    export XDG_RUNTIME_DIR="$base/runtime"
    unset DISPLAY WAYLAND_DISPLAY
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Creates the prefix once; without a display the null graphics driver gives windows (the
# clipboard owner, the "windows" platform) without an X server. WINEPATH is left out while the
# prefix is made: with it Wine looks for the Z: drive before it exists and leaves a prefix
# without system DLLs. A prefix left half made by an earlier run is made afresh.
prepare_wine() {
    # A persistent server of an earlier call would never let "wineserver -w" return.
    wineserver -k >/dev/null 2>&1 || true
    if [ ! -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; then
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        if ! env -u WINEPATH wineboot -i >/dev/null 2>&1; then
            echo "prepare_wine: wineboot could not make the prefix $WINEPREFIX" >&2
            return 1
        fi
        wineserver -w
    fi
    if [ -z "${DISPLAY:-}" ]; then
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    else
        wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f >/dev/null 2>&1 || true
    fi
    wineserver -w
    # One server and Wine's own background programs for all the programs that follow, started
    # here without their output: started by the first test they would hold its output open, and
    # ctest would wait for them.
    wineserver -p </dev/null >/dev/null 2>&1
    wine reg query 'HKCU\Software\Wine' </dev/null >/dev/null 2>&1 || true
}

# Whether this machine runs 32-bit programs at all: some kernels and hypervisors run no 32-bit
# code, and 32-bit Wine fails there on its first instruction.
runs_32bit_programs() {
    /usr/lib/wine/wine --version >/dev/null 2>&1
}

# Makes `wine` start 64-bit Wine: Debian's wine script always takes 32-bit Wine once it is
# installed, even where it cannot run. The shims live in the given folder.
use_64bit_wine() {
    local shims=$1 name
    mkdir -p "$shims"
    for name in wine wine-stable; do
        printf '#!/bin/sh\nWINELOADER=/usr/lib/wine/wine64 exec /usr/lib/wine/wine64 "$@"\n' \
            >"$shims/$name"
        chmod +x "$shims/$name"
    done
    export PATH="$shims:$PATH"
}
