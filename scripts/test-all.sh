#!/usr/bin/env bash
# Builds everything and runs every test: the native build (warnings are errors), the core
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows builds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

scripts/install-dependencies.sh

step() { printf '\n=== %s ===\n' "$*"; }

step "native build"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELOVIA_WERROR=ON >/dev/null
cmake --build build/ci -j "$jobs"
step "native tests"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/ci --output-on-failure -j "$jobs"

step "sanitizer build of the core"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELOVIA_SANITIZE=ON \
    -DMELOVIA_BUILD_UI=OFF -DMELOVIA_BUILD_APPS=OFF -DMELOVIA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
step "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if [ -x scripts/test-windows.sh ]; then
    scripts/test-windows.sh
fi
cd "$root"
