#!/usr/bin/env bash
# The Windows build's tests under wine:
#   bash tests/wine/run.sh <linux-build> <windows-build>
# The unit tests (zarnok_tests.exe, and zarnok_win32_tests.exe, the Win32
# loop with the system's boxes on a private Xvfb) and the window tests
# (zarnok_wine_e2e, built in the Linux build, driving zarnok.exe on private
# Xvfb servers). Four throw-away wine prefixes: the two untouched games (two
# minutes each, one answered No, one Yes to play again) play in one each,
# the desktops of other dpis (which set the prefix's LogPixels) in the
# third, while everything else runs in the fourth.
#
# Nothing here can hang the run: every program has a time limit, and one
# that outlives it fails the run with its name and its last lines; wine's
# debugger prints a crashed program's backtrace and ends it, and the crash
# fails the run. Whatever way the run ends, no wine server or X server of
# its own is left.
set -euo pipefail
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
installer=$(ls "$windows"/zarnok-*-win64.exe | head -n 1)

work=$(mktemp -d /tmp/zarnok-wine-XXXXXX)
export HOME=$work/home WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
export ZARNOK_WIN_EXE=$windows/shell/zarnok.exe ZARNOK_WIN_INSTALLER=$installer
# What ctest tells the Linux window tests, told here to the wine ones: the
# game they start (the Windows one, through wine) and where screenshots go.
here=$(cd "$(dirname "$0")" && pwd)
export ZARNOK_EXE=$here/zarnok-under-wine.sh ZARNOK_E2E_SHOTS=$linux/tests/wine/shots
mkdir -p "$ZARNOK_E2E_SHOTS"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
# Each wine server makes a folder of its own in TMPDIR and leaves it when it
# ends, one for every throw-away prefix: here they go with the rest.
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

xvfb=
finish() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; fi
    for prefix in "$work"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix timeout 30 wineserver -k >/dev/null 2>&1 || true
    done
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

# limited SECONDS NAME LOG COMMAND...: COMMAND's status; its output is kept
# in LOG and printed when it ends. Past SECONDS it is stopped (and killed
# 10 s later), and the run is told which program it was and what it last
# wrote. A program that wine's
# debugger reports crashed fails, whatever status it ended with.
limited() {
    local seconds=$1 name=$2 log=$3 result=0
    shift 3
    timeout --kill-after=10 "$seconds" "$@" </dev/null >"$log" 2>&1 || result=$?
    # The X errors wine's X11 driver meets on the focus are no failure.
    grep -v '^XGetInputFocus' "$log" || true
    if [ "$result" -eq 124 ] || [ "$result" -eq 137 ]; then
        echo "$name: still running after its limit of $seconds s, stopped. Its last lines:"
        tail -n 40 "$log"
        return 1
    fi
    if grep -q '^wine: Unhandled' "$log"; then
        echo "$name: crashed (status $result). Its last lines, then wine's backtrace:"
        sed -n '/^wine: Unhandled/q; p' "$log" | tail -n 20
        sed -n '/^wine: Unhandled/,/^Register dump/p; /^Backtrace:/,/^Modules:/p' "$log" | grep -v '^Register dump\|^Modules:'
        return 1
    fi
    return "$result"
}

# The locales of the languages the system's boxes are tried in, compiled
# from glibc's own sources (the system need not have them): wine takes the
# language from the C library's locale, as a desktop set to it has it.
# German's box writes Ja and Nein and answers J (the box-key table's German
# cases); the window tests start the game in German, Japanese and Arabic.
export ZARNOK_WINE_LOCALES=$work/locale
mkdir -p "$ZARNOK_WINE_LOCALES"
locales=ok
for locale in de_DE ja_JP ar_EG; do
    if [ -e "/usr/share/i18n/locales/$locale" ]; then
        localedef -i "$locale" -f UTF-8 "$ZARNOK_WINE_LOCALES/$locale.UTF-8"
    else
        echo "No source of the locale $locale (/usr/share/i18n/locales/$locale): the system's boxes in it not tried" >&2
        locales=missing
    fi
done

# Four prefixes, side by side (tests/wine/prefix.sh).
limited 180 "the wine prefix for the long game" "$work/prefix-long.log" bash -c 'source "$1"/prefix.sh && new_prefix "$2" long' _ "$here" "$work" & long=$!
limited 180 "the wine prefix for the long game played again" "$work/prefix-again.log" bash -c 'source "$1"/prefix.sh && new_prefix "$2" again' _ "$here" "$work" & again=$!
limited 180 "the wine prefix for the other dpis" "$work/prefix-dpi.log" bash -c 'source "$1"/prefix.sh && new_prefix "$2" dpi' _ "$here" "$work" & dpi=$!
limited 180 "the wine prefix for the other tests" "$work/prefix-main.log" bash -c 'source "$1"/prefix.sh && new_prefix "$2" main' _ "$here" "$work" & main=$!
wait $long
wait $again
wait $dpi
wait $main

e2e=$linux/tests/wine/zarnok_wine_e2e
WINEPREFIX=$work/prefix-long limited 400 zarnok_wine_e2e-untouched "$work/long.log" "$e2e" --gtest_filter='*Untouched*-*/PlayAgain' &
long=$!
WINEPREFIX=$work/prefix-again limited 400 zarnok_wine_e2e-untouched-again "$work/again.log" "$e2e" --gtest_filter='*Untouched*/PlayAgain' &
again=$!
WINEPREFIX=$work/prefix-dpi limited 300 zarnok_wine_e2e-dpis "$work/dpi.log" "$e2e" --gtest_filter='*AtTheMonitorsDpi*' &
dpi=$!

# A Windows test program in the main prefix: its status, not the wine
# server's (a failing test must fail the run).
unit() {
    local seconds=$1 program=$2 result=0
    shift 2
    export WINEPREFIX=$work/prefix-main
    wineserver </dev/null >/dev/null 2>&1
    (cd "$windows" && limited "$seconds" "$(basename "$program")" "$work/unit.log" wine "$program" "$@") || result=$?
    timeout 30 wineserver -k || true
    return $result
}

status=0
echo "Unit tests under wine:"
unit 120 tests/zarnok_tests.exe || status=1
# The Win32 loop opens windows: a private X server for it.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display") unit 300 tests/win32/zarnok_win32_tests.exe || status=1
[ "$locales" = ok ] || status=1
# The system's box in German: the box-key table's German cases.
if [ -e "$ZARNOK_WINE_LOCALES/de_DE.UTF-8" ]; then
    echo "The system's boxes in German:"
    DISPLAY=:$(cat "$work/display") LOCPATH=$ZARNOK_WINE_LOCALES LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
        unit 300 tests/win32/zarnok_win32_tests.exe --gtest_filter='*Win32LoopBoxKeys*' || status=1
fi
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
echo "Window tests under wine:"
WINEPREFIX=$work/prefix-main limited 300 zarnok_wine_e2e "$work/e2e.log" "$e2e" --gtest_filter='-*Untouched*:*AtTheMonitorsDpi*' || status=1
wait $long || status=1
wait $again || status=1
wait $dpi || status=1

for shot in "$ZARNOK_E2E_SHOTS"/*.ppm; do
    [ -e "$shot" ] && convert "$shot" "${shot%.ppm}.png" && rm "$shot"
done
exit $status
