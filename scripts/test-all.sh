#!/usr/bin/env bash
# Builds everything and runs every test: the native build (warnings are errors), the
# command-line tool, the core, the lyrics index and the disk follower under AddressSanitizer
# and UndefinedBehaviorSanitizer, the threaded parts under ThreadSanitizer, the fuzz targets
# (built, not run: scripts/run-fuzzers.sh runs them) and the Windows builds.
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

# The sanitizer builds compile only the programs whose tests they run: where the threads and
# the outside input are (the scan's read queue, the lyrics index, the disk follower, the
# command-line tool), not the whole window a second and third time.
core_tests=$(for folder in tests/core/*/; do
    if compgen -G "$folder*_test.cpp" >/dev/null; then
        printf 'core_%s_tests ' "$(basename "$folder")"
    fi
done)
# Runs the tests of the named programs (each test is labelled with its program).
run_tests_of() {
    local build=$1
    shift
    local labels
    labels=$(printf '%s|' "$@")
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs" \
        -L "^(${labels%|})\$" | tee -a "$log"
}

step "AddressSanitizer and UndefinedBehaviorSanitizer build"
asan_programs="$core_tests platform_tests index_tests apps_melovia_tests ui_follow_disk_follower_test"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELOVIA_SANITIZE=ON \
    -DMELOVIA_BUILD_BENCHMARKS=OFF >/dev/null
# shellcheck disable=SC2086 # one target per word
cmake --build build/sanitize -j "$jobs" --target $asan_programs melovia melovia-report
step "AddressSanitizer and UndefinedBehaviorSanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_tests_of build/sanitize $asan_programs

step "ThreadSanitizer build"
tsan_programs="core_catalogue_tests index_tests platform_tests ui_follow_disk_follower_test"
tsan_flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELOVIA_BUILD_APPS=OFF \
    -DMELOVIA_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$tsan_flags" -DCMAKE_C_FLAGS="$tsan_flags" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
    >/dev/null
# shellcheck disable=SC2086 # one target per word
cmake --build build/tsan -j "$jobs" --target $tsan_programs
step "ThreadSanitizer tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-suppressions.txt" \
    run_tests_of build/tsan $tsan_programs

step "Fuzz targets build (clang, libFuzzer)"
scripts/run-fuzzers.sh --build-only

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
