#!/usr/bin/env bash
# Cross-builds the Windows game on Debian: build-win/shell/zarnok.exe, its
# unit tests, and the packages build-win/zarnok-<version>-win64.exe (installer)
# and build-win/zarnok-<version>-win64.zip (portable). Arguments go to CMake
# (-DZARNOK_TESTS=OFF: the game and the packages alone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh windows
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake "$@" >/dev/null
cmake --build build-win -j"$(nproc)"
(cd build-win && cpack >/dev/null)
ls -l build-win/shell/zarnok.exe build-win/zarnok-*-win64.exe build-win/zarnok-*-win64.zip
