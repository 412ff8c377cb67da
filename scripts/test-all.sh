#!/usr/bin/env bash
# Builds everything and runs every test: the native build (warnings are errors), the core
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows builds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

scripts/install-dependencies.sh

# Every build goes through ccache: a second run, or a clone in another folder, compiles only
# what changed.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

# Each stage's time, printed at the end.
stage_names=()
stage_seconds=()
stage_start=$SECONDS
end_stage() {
    if [ ${#stage_names[@]} -gt ${#stage_seconds[@]} ]; then
        stage_seconds+=($((SECONDS - stage_start)))
    fi
}
step() {
    end_stage
    stage_names+=("$*")
    stage_start=$SECONDS
    printf '\n=== %s ===\n' "$*"
}

# Every test run's output also goes here, so that one closing line can count them all.
log=build/test-all.log
mkdir -p build
: >"$log"

step "format check"
scripts/check-format.sh

step "native build"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELOVIA_WERROR=ON >/dev/null
cmake --build build/ci -j "$jobs"
step "native tests"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/ci --output-on-failure -j "$jobs" | tee -a "$log"

step "sanitizer build of the core"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELOVIA_SANITIZE=ON \
    -DMELOVIA_BUILD_UI=OFF -DMELOVIA_BUILD_APPS=OFF -DMELOVIA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
step "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs" | tee -a "$log"

if [ -x scripts/test-windows.sh ]; then
    step "Windows 32-bit build, tests under Wine and package"
    scripts/test-windows.sh | tee -a "$log"
fi
cd "$root"
end_stage

printf '\nStage times:\n'
for i in "${!stage_names[@]}"; do
    printf '  %4d:%02d  %s\n' $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60)) "${stage_names[i]}"
done
printf '  %4d:%02d  all\n' $((SECONDS / 60)) $((SECONDS % 60))

awk '/tests passed, [0-9]+ tests failed out of [0-9]+/ {
         failed += $(NF - 5); total += $NF
     }
     END { printf "\nMelovia: %d passed, %d failed\n", total - failed, failed }' "$log"
