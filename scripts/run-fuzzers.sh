#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a while (60 s by default) from
# its seed corpus (MELOVIA_FUZZ_ONLY="a b" runs only those). New inputs go to build/fuzz/corpus, so the seeds in the repository stay
# as they are. Usage: scripts/run-fuzzers.sh [SECONDS | --build-only]; MELOVIA_FUZZ_BUILD picks
# the build folder. The test command builds them only, so that they keep up with the code.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MELOVIA_FUZZ_BUILD:-"$root/build/fuzz"}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DMELOVIA_BUILD_FUZZERS=ON \
    -DMELOVIA_BUILD_UI=OFF -DMELOVIA_BUILD_APPS=OFF -DMELOVIA_BUILD_TESTS=OFF \
    -DMELOVIA_BUILD_BENCHMARKS=OFF >/dev/null
targets="binary_reader text_parser schedule_loader song_header_round_trip ini_reader print_design
host_message xls_workbook xlsx_workbook"
targets=${MELOVIA_FUZZ_ONLY:-$targets}
for target in $targets; do
    cmake --build "$build" -j2 --target "fuzz_$target"
done
if [ "$seconds" = --build-only ]; then
    exit 0
fi

status=0
for target in $targets; do
    mkdir -p "$build/corpus/$target"
    echo "== $target ($seconds s)"
    mkdir -p "$root/fuzz/corpus/$target"
    if ! "$build/fuzz/fuzz_$target" "$build/corpus/$target" "$root/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/fuzz_$target-" -print_final_stats=1; then
        echo "!! $target found a problem: see $build/fuzz_$target-*"
        status=1
    fi
done
exit $status
