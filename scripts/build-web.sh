#!/usr/bin/env bash
# Builds the game as one web page, build-web/zarnok.html: the WebAssembly and
# the pictures inside, so that it plays from disk or any static web host.
# Also build-web/site/: the same page as index.html with a manifest, icons
# and a worker that keeps it, to put on a web site and install on a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh web
# Debian's emscripten needs its JavaScript modules from Debian's node path,
# and keeps its system libraries prebuilt in a cache it must not rebuild.
export NODE_PATH=/usr/share/nodejs
# npm's terser, which minifies the page's own script as the build puts it in.
npm ci --prefix cmake/web/minify --no-audit --no-fund >/dev/null
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DZARNOK_TESTS=OFF -DZARNOK_HARDEN=OFF >/dev/null
cmake --build build-web -j"$(nproc)" --target zarnok zarnok_checked
cp build-web/platform/web/zarnok_checked.html build-web/zarnok-checked.html
cp build-web/shell/zarnok.html build-web/zarnok.html
size=$(stat -c %s build-web/zarnok.html)
echo "build-web/zarnok.html: $size bytes, $(gzip -9c build-web/zarnok.html | wc -c) gzipped"
# A page larger than this is a fault of the build, not a page to ship: 180 KiB,
# the 3,944 bytes the kit's resampler weighs in it, the 3,808 of the boxes'
# error icon and the 2,027 of their buttons in the browser's language: the
# catalogs' captions, the script that picks them, checks the fonts draw
# them and underlines and types their letters, and the kit's reading of the
# letters (docs/web-page.md).
limit=$((180 * 1024 + 3944 + 3808 + 2027))
if [ "$size" -gt "$limit" ]; then
    echo "build-web/zarnok.html is larger than $limit bytes" >&2
    exit 1
fi

# The page's own window with no game in it, for bench/web/first-frame.mjs.
mkdir -p build-web/bench
python3 bench/web/make-window-page.py build-web/zarnok.html build-web/platform/web/minified/page.js \
    bench/web/window-only.js build-web/bench/window.html

# The installable site: the page with its manifest and home-screen icon
# linked, the icons drawn from the game's own, and the worker whose cache is
# named after the page, so that a new page replaces the old one kept.
rm -rf build-web/site
mkdir -p build-web/site
sed 's|<!-- site links -->|<link rel="manifest" href="manifest.webmanifest">\n<link rel="apple-touch-icon" href="apple-touch-icon.png">|' \
    build-web/zarnok.html > build-web/site/index.html
# The page's blue, from the page's styles, behind the site and its icons.
blue=$(sed -n 's/.*--zarnok-blue: \(#[0-9a-fA-F]\{6\}\).*/\1/p' platform/web/page.css)
[ -n "$blue" ] || { echo "platform/web/page.css names no --zarnok-blue" >&2; exit 1; }
sed "s/@PAGE_BLUE@/$blue/g" platform/web/site/manifest.webmanifest > build-web/site/manifest.webmanifest
# Drawn by the program that draws the game's pictures, built for this machine.
c++ -std=c++17 -O2 -o build-web/zarnok_draw_assets assets/DrawAssets.cpp
build-web/zarnok_draw_assets --site build-web/site "$blue"
digest=$(sha256sum build-web/site/index.html | cut -c1-16)
sed "s/@PAGE_DIGEST@/$digest/" platform/web/site/sw.js > build-web/site/sw.js
echo "build-web/site/: $(ls build-web/site | tr '\n' ' ')"
