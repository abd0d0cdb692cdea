#!/usr/bin/env bash
# Builds the game and runs every test: the rules headless, the real window
# under Xvfb, the unit tests again under AddressSanitizer and UBSan, and the
# Windows build under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh test
jobs=$(nproc)

cmake -S . -B build >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DZARNOK_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" --target zarnok_tests zarnok_draw_assets
(cd build-asan && ctest --output-on-failure -j"$jobs" -L unit)

# Reliability: one session of the real game under the sanitizers (its memcheck
# twin ran with the window tests above), then the rules fuzzed for a minute
# under both sanitizers; ZARNOK_FUZZ_SECONDS runs the fuzzer longer.
cmake --build build-asan -j"$jobs" --target zarnok_faults_session
(cd build-asan && ctest --output-on-failure -L sanitized)

cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs" --target zarnok_fuzz_rules
mkdir -p build-fuzz/corpus
if ! (cd build-fuzz && ./zarnok_fuzz_rules -max_total_time="${ZARNOK_FUZZ_SECONDS:-60}" -timeout=10 \
        -print_final_stats=1 corpus ../tests/fuzz/corpus 2>fuzz.log); then
    tail -n 40 build-fuzz/fuzz.log
    echo "The fuzzer found a fault; the input that shows it is build-fuzz/crash-* (run the fuzzer on it)."
    exit 1
fi
grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec))' build-fuzz/fuzz.log || true

# The Windows build, cross-built, and its tests under wine.
bash scripts/build-windows.sh
bash tests/wine/run.sh build build-win
