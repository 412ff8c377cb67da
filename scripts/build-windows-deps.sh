#!/usr/bin/env bash
# Builds what the 32-bit Windows build links against and no package offers for MinGW: Qt (from
# Debian's own qt6-base source, the host Qt's version), SQLite with full-text search and
# libxlsxwriter. Built once into a cache folder outside the checkout, keyed by the Qt version
# and a hash of the build recipes below and the toolchain files: changing a flag builds
# afresh, changing anything else here does not. Prints the cache folder on its last line.
# Needs root the first time (deb-src, apt-get source). A second run waits for the first.
#
#   scripts/build-windows-deps.sh          build when missing, print the folder
#   scripts/build-windows-deps.sh --print  print the folder only (exit 1 when not built)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

qt_version=6.4.2
# Nice and few jobs by default: the same cores compile everything else.
jobs=${MELOVIA_DEPS_JOBS:-2}
cache_base=${MELOVIA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/melovia}
sources=$cache_base/sources

step() { printf '\n=== windows deps: %s (%s) ===\n' "$*" "$(date -u +%H:%M:%S)" >&2; }
as_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "build-windows-deps: run as root once (it adds a deb-src line and fetches sources)" >&2
        exit 1
    fi
}

# The toolchain file lives beside the cache: the installed Qt records its absolute path.
install_toolchain() {
    mkdir -p "$prefix/toolchain"
    cp cmake/toolchains/mingw-w64-common.cmake cmake/toolchains/mingw-w64-i686.cmake \
        "$prefix/toolchain/"
}

# Debian's source of the same archive the binaries come from.
enable_deb_src() {
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    as_root
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources |
        sed 's/^Types: deb$/Types: deb-src/' >/etc/apt/sources.list.d/melovia-deb-src.sources
    apt-get update -qq
}

fetch_source() { # package, folder glob
    local package=$1 pattern=$2
    if ! compgen -G "$sources/$pattern" >/dev/null; then
        enable_deb_src
        (cd "$sources" && apt-get source -qq "$package" >/dev/null)
    fi
    find "$sources" -maxdepth 1 -type d -name "$pattern" | head -n1
}

configure_qt() { # source folder, build folder
    cmake -S "$1" -B "$2" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain/mingw-w64-i686.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON \
        -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
        -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON \
        -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF
}

build_qt() {
    local source
    source=$(fetch_source qt6-base 'qt6-base-*')
    local build=$cache_base/build/qt6-base-$flags_hash
    step "Qt $qt_version configure"
    rm -rf "$build"
    configure_qt "$source" "$build" >"$cache_base/build/qt-configure.log" 2>&1 ||
        { tail -n 40 "$cache_base/build/qt-configure.log" >&2; exit 1; }
    step "Qt $qt_version build"
    nice -n 19 cmake --build "$build" -j "$jobs"
    cmake --install "$build" --strip >/dev/null
    rm -rf "$build"
}

# The amalgamation with full-text search, as one static library.
build_sqlite() {
    local source
    source=$(fetch_source sqlite3 'sqlite3-*')
    step "SQLite"
    local build=$cache_base/build/sqlite-$flags_hash
    rm -rf "$build" && mkdir -p "$build"
    local amalgamation=$source
    if [ ! -f "$source/sqlite3.c" ]; then
        (cd "$build" && "$source/configure" --quiet >/dev/null && nice -n 19 make -s sqlite3.c >/dev/null)
        amalgamation=$build
    fi
    mkdir -p "$prefix/include" "$prefix/lib"
    nice -n 19 i686-w64-mingw32-gcc-posix -O2 -c "$amalgamation/sqlite3.c" -o "$build/sqlite3.o" \
        -DSQLITE_ENABLE_FTS5 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION
    i686-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$amalgamation/sqlite3.h" "$amalgamation/sqlite3ext.h" "$prefix/include/"
    rm -rf "$build"
}

build_xlsxwriter() {
    local source
    source=$(fetch_source libxlsxwriter 'libxlsxwriter-*')
    step "libxlsxwriter"
    local build=$cache_base/build/xlsxwriter-$flags_hash
    rm -rf "$build"
    cmake -S "$source" -B "$build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain/mingw-w64-i686.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DUSE_SYSTEM_MINIZIP=OFF -DUSE_OPENSSL_MD5=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
        >/dev/null
    nice -n 19 cmake --build "$build" -j "$jobs" >/dev/null
    cmake --install "$build" >/dev/null
    rm -rf "$build"
}

# Each part leaves a mark, so that a failed run resumes with the part that failed.
part() { # name, function
    [ -f "$prefix/.$1" ] && return
    "$2"
    touch "$prefix/.$1"
}

# The recipes, as bash itself prints them (comments and layout do not count).
flags_hash=$( (declare -f configure_qt build_sqlite build_xlsxwriter; echo "$qt_version";
    cat cmake/toolchains/mingw-w64-common.cmake cmake/toolchains/mingw-w64-i686.cmake) |
    sha256sum | cut -c1-12)
prefix=$cache_base/windows-deps-$qt_version-$flags_hash

if [ "${1:-}" = --print ]; then
    [ -f "$prefix/.complete" ] || exit 1
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$sources" "$cache_base/build"
# One build at a time: a second test run waits here and then finds the cache.
exec 9>"$cache_base/.lock"
if ! flock -n 9; then
    echo "build-windows-deps: another run is building; waiting for it" >&2
    flock 9
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
install_toolchain
part sqlite build_sqlite
part xlsxwriter build_xlsxwriter
part qt build_qt
touch "$prefix/.complete"
echo "$prefix"
