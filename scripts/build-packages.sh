#!/usr/bin/env bash
# Builds every package of this tree, without the tests, with the commands the
# README gives: build/zarnok_<version>_amd64.deb, the Windows installer and
# zip in build-win/, and the page and the site in build-web/. The three
# builds run side by side, each to its own log, shown if it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# What is missing is installed first, one after another: two apt-get at once
# would fail on dpkg's lock.
for part in play windows web; do
    bash scripts/setup-debian.sh "$part"
done

linux() {
    cmake -S . -B build -DZARNOK_TESTS=OFF
    cmake --build build -j"$(nproc)" --target zarnok
    (cd build && cpack -G DEB)
}

logs=$(mktemp -d /tmp/zarnok-packages-XXXXXX)
trap 'rm -rf "$logs"' EXIT
linux >"$logs/linux.log" 2>&1 & linux_pid=$!
bash scripts/build-windows.sh -DZARNOK_TESTS=OFF >"$logs/windows.log" 2>&1 & windows_pid=$!
bash scripts/build-web.sh >"$logs/web.log" 2>&1 & web_pid=$!
status=0
for build in linux windows web; do
    pid=${build}_pid
    if ! wait "${!pid}"; then
        echo "The $build packages failed to build:"
        tail -n 40 "$logs/$build.log"
        status=1
    fi
done
exit $status
