#!/usr/bin/env bash
# The Windows build's tests under wine:
#   bash tests/wine/run.sh <linux-build> <windows-build>
# The unit tests (zarnok_tests.exe, and zarnok_win32_tests.exe, the Win32
# loop with the system's boxes on a private Xvfb) and the window tests
# (zarnok_wine_e2e, built in the Linux build, driving zarnok.exe on private
# Xvfb servers). Two
# throw-away wine prefixes: the untouched game (two minutes) plays in one
# while everything else runs in the other.
set -euo pipefail
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
installer=$(ls "$windows"/zarnok-*-win64.exe | head -n 1)

work=$(mktemp -d /tmp/zarnok-wine-XXXXXX)
export HOME=$work/home WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
export ZARNOK_WIN_EXE=$windows/shell/zarnok.exe ZARNOK_WIN_INSTALLER=$installer
# What ctest tells the Linux window tests, told here to the wine ones: the
# game they start (the Windows one, through wine) and where screenshots go.
export ZARNOK_EXE=$(cd "$(dirname "$0")" && pwd)/zarnok-under-wine.sh ZARNOK_E2E_SHOTS=$linux/tests/wine/shots
mkdir -p "$ZARNOK_E2E_SHOTS"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"

xvfb=
finish() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; fi
    for prefix in "$work"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    done
    rm -rf "$work"
}
trap finish EXIT

# A new prefix takes about 10 s. The server's output goes nowhere: wine's
# services would keep a pipe of ours open and the run would never end.
new_prefix() {
    export WINEPREFIX=$work/prefix-$1
    mkdir -p "$WINEPREFIX"
    wineserver </dev/null >/dev/null 2>&1
    wine wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
}
(new_prefix long) & long=$!
(new_prefix main) & main=$!
wait $long $main

e2e=$linux/tests/wine/zarnok_wine_e2e
WINEPREFIX=$work/prefix-long "$e2e" --gtest_filter='*Untouched*' >"$work/long.log" 2>&1 &
long=$!

# A Windows test program in the main prefix: its status, not the wine
# server's (a failing test must fail the run).
unit() {
    (
        export WINEPREFIX=$work/prefix-main
        wineserver </dev/null >/dev/null 2>&1
        cd "$windows"
        result=0
        wine "$@" --gtest_brief=1 </dev/null 2>&1 || result=$?
        wineserver -k
        exit $result
    )
}

status=0
echo "Unit tests under wine:"
unit tests/zarnok_tests.exe || status=1
# The Win32 loop opens windows: a private X server for it.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display") unit tests/win32/zarnok_win32_tests.exe || status=1
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
echo "Window tests under wine:"
WINEPREFIX=$work/prefix-main "$e2e" --gtest_filter='-*Untouched*' 2>&1 | grep -v '^XGetInputFocus' || status=1
wait $long || status=1
grep -v '^XGetInputFocus' "$work/long.log"

for shot in "$ZARNOK_E2E_SHOTS"/*.ppm; do
    [ -e "$shot" ] && convert "$shot" "${shot%.ppm}.png" && rm "$shot"
done
exit $status
