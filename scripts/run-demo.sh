#!/usr/bin/env bash
# Builds Melovia and runs it on the demo catalogue in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELOVIA_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target melovia
build/release/apps/melovia/melovia scan examples/songs
