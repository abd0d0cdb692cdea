#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh play
cmake -S . -B build -DZARNOK_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zarnok
exec ./build/shell/zarnok
