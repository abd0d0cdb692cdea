#!/usr/bin/env bash
# Builds the game and runs every test: the rules headless, the real window
# under Xvfb, and the unit tests again under AddressSanitizer and UBSan.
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
