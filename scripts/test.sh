#!/usr/bin/env bash
# Builds the game and runs every test: the rules headless, the real window
# under Xvfb, the unit tests again under AddressSanitizer and UBSan, the
# Windows build under wine, and the web page in Chromium, Firefox and WebKit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh test
jobs=$(nproc)
# The window tests mostly wait for the game (an untouched game is two
# minutes of it): four at a time even where there are fewer cores.
window_jobs=$(( jobs < 4 ? 4 : jobs ))

# ctest in a build folder; when a test fails, its failures are printed again
# at the end, where a short tail of the log still shows them.
run_ctest() {
    local dir=$1 parallel=$2; shift 2
    if ! (cd "$dir" && ctest --output-on-failure --no-tests=error -j"$parallel" "$@"); then
        echo "Failed in $dir:"
        cat "$dir"/Testing/Temporary/LastTestsFailed*.log || true
        grep -h -A5 ': Failure$' "$dir"/Testing/Temporary/LastTest_*.log "$dir"/Testing/Temporary/LastTest.log \
            2>/dev/null | cut -c1-300 || true
        return 1
    fi
}

# The README's Install block first, as typed: it configures build/ without
# the tests, and the build below reuses the game it compiled.
bash scripts/check-install-block.sh

# The builds first: a build beside a test that times the game would slow
# the game it times.
# Every option the tests need is said here: build/ may have been configured
# without the tests (by the play script) before.
cmake -S . -B build -DZARNOK_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DZARNOK_TESTS=ON -DZARNOK_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" --target zarnok_tests zarnok_draw_assets zarnok_faults_session
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs" --target zarnok_fuzz_rules
# The Windows game, cross-built; the web page, and the browsers' drivers (npm's,
# at the versions the lock file names).
bash scripts/build-windows.sh
bash scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
# The packages built again elsewhere, later, must be the same bytes.
bash scripts/check-reproducible.sh

# The rules under the sanitizers, one session of the real game under them (its
# memcheck twin runs with the window tests below), then the rules fuzzed for
# a minute; ZARNOK_FUZZ_SECONDS runs the fuzzer longer. The fuzzer takes a
# core of its own: nothing is timed beside it.
run_ctest build-asan "$jobs" -L unit
run_ctest build-asan "$jobs" -L sanitized
mkdir -p build-fuzz/corpus
if ! (cd build-fuzz && ./zarnok_fuzz_rules -max_total_time="${ZARNOK_FUZZ_SECONDS:-60}" -timeout=10 \
        -print_final_stats=1 corpus ../tests/fuzz/corpus 2>fuzz.log); then
    tail -n 40 build-fuzz/fuzz.log
    echo "The fuzzer found a fault; the input that shows it is build-fuzz/crash-* (run the fuzzer on it)."
    exit 1
fi
grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec))' build-fuzz/fuzz.log || true

# Then the tests that time the game: the real game's window tests on Linux,
# the Windows build's under wine, and the web page in Chromium, Firefox and
# WebKit, each on X servers of its own. Side by side on two cores they would
# take the pace from each other: there they run one after another. With four
# cores or more the page's tests run beside the wine tests, their output
# kept and printed when both have ended, the page's summary last.
run_ctest build "$window_jobs"
if [ "$jobs" -lt 4 ]; then
    bash tests/wine/run.sh build build-win
    node tests/web/run.mjs build-web/zarnok.html
    exit
fi
node tests/web/run.mjs build-web/zarnok.html >build-web/page-tests.log 2>&1 &
page=$!
status=0
bash tests/wine/run.sh build build-win || status=1
echo "The page's tests, run beside the wine tests:"
wait "$page" || status=1
cat build-web/page-tests.log
exit $status
