#!/usr/bin/env bash
# The engineer's quick loop: builds what changed of the game and its unit
# tests in build/ and runs them: the rules, the class library, the kit, the
# SDL loop on SDL's dummy driver, the pace fit, the pictures against their
# drawing, the arrows between the folders, the catalogs of the boxes'
# buttons. Left out: the real window under Xvfb, the desktops, the faults,
# the sanitizers, the fuzzer, the packages, the Windows build under wine and
# the page in the browsers; scripts/test.sh runs those too. Arguments go to
# ctest (-R Name: the cases whose names match).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh unit
jobs=$(nproc)
# Configured again each time (a tenth of a second): a build/ the play script
# made without the tests gets them, and a new test program is known.
cmake -S . -B build -DZARNOK_TESTS=ON >/dev/null
cmake --build build -j"$jobs" --target zarnok_unit_tests
cd build
exec ctest -L unit -j"$jobs" --no-tests=error --output-on-failure "$@"
