#!/usr/bin/env bash
# Cross-builds the Windows game on Debian: build-win/shell/zarnok.exe, its
# unit tests, and the packages build-win/zarnok-<version>-win64.exe (installer)
# and build-win/zarnok-<version>-win64.zip (portable). Arguments go to CMake
# after the script's own (-DZARNOK_TESTS=OFF: the game and the packages alone);
# the tests are said here, as a folder configured without them keeps that.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh windows
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake -DZARNOK_TESTS=ON "$@" >/dev/null
cmake --build build-win -j"$(nproc)"
# The zip keeps the owner of the files it packs: a user packs as root in a
# user namespace of their own, so that the zip is the same whoever packs it.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if unshare --map-root-user true 2>/dev/null; then
        as_root=(unshare --map-root-user)
    else
        echo "No user namespaces here: the zip records your user id as its file's owner" >&2
    fi
fi
(cd build-win && "${as_root[@]}" cpack >/dev/null)
ls -l build-win/shell/zarnok.exe build-win/zarnok-*-win64.exe build-win/zarnok-*-win64.zip
