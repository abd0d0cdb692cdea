#!/usr/bin/env bash
# Builds the game as one web page, build-web/zarnok.html: the WebAssembly and
# the pictures inside, so that it plays from disk or any static web host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh web
# Debian's emscripten needs its JavaScript modules from Debian's node path,
# and keeps its system libraries prebuilt in a cache it must not rebuild.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DZARNOK_TESTS=OFF -DZARNOK_HARDEN=OFF >/dev/null
cmake --build build-web -j"$(nproc)" --target zarnok
cp build-web/shell/zarnok.html build-web/zarnok.html
size=$(stat -c %s build-web/zarnok.html)
echo "build-web/zarnok.html: $size bytes, $(gzip -9c build-web/zarnok.html | wc -c) gzipped"
# A page larger than this is a fault of the build, not a page to ship.
if [ "$size" -gt $((256 * 1024)) ]; then
    echo "build-web/zarnok.html is larger than 256 KiB" >&2
    exit 1
fi
