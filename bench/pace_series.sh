#!/usr/bin/env bash
# The alien's pace case, run again and again, and every pace it read:
#   bash bench/pace_series.sh sdl|wine RUNS [PROGRAM]
# PROGRAM is the window test program (default: build/'s zarnok_e2e for sdl,
# zarnok_wine_e2e for wine; an older build's program measures the old way).
# ZARNOK_EXE (sdl) or ZARNOK_WIN_EXE (wine) names another build's game.
# BUSY=N keeps N busy loops running beside the runs the whole time. Prints a
# line a run ("pace: ..." as the case says it, then its verdict), then the
# paces' least, median and most.
set -euo pipefail
cd "$(dirname "$0")/.."
backend=$1 runs=$2
work=$(mktemp -d /tmp/zarnok-pace-XXXXXX)
busy=()
finish() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
    [ -z "${WINEPREFIX:-}" ] || timeout 30 wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP
export ZARNOK_E2E_SHOTS=$work/shots
mkdir -p "$ZARNOK_E2E_SHOTS"
case "$backend" in
sdl)
    program=${3:-build/tests/window/zarnok_e2e}
    export ZARNOK_EXE=${ZARNOK_EXE:-$PWD/build/shell/zarnok}
    ;;
wine)
    program=${3:-build/tests/wine/zarnok_wine_e2e}
    export ZARNOK_EXE=$PWD/tests/wine/zarnok-under-wine.sh ZARNOK_WIN_EXE=${ZARNOK_WIN_EXE:-$PWD/build-win/shell/zarnok.exe}
    export HOME=$work/home TMPDIR=$work/tmp WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
    mkdir -p "$HOME" "$TMPDIR"
    source tests/wine/prefix.sh
    new_prefix "$work" pace
    # The first game in a new prefix starts slower: once, unmeasured.
    "$program" --gtest_filter='*OriginalPace*' >/dev/null 2>&1 || true
    ;;
*) echo "usage: $0 sdl|wine RUNS [PROGRAM]" >&2; exit 2 ;;
esac
for _ in $(seq "${BUSY:-0}"); do bash -c 'while :; do :; done' & busy+=($!); done

paces=()
for run in $(seq "$runs"); do
    out=$("$program" --gtest_filter='*OriginalPace*' 2>&1) && verdict=passed || verdict=FAILED
    said=$(grep '^pace: ' <<<"$out" | cut -c7- | paste -sd';' -)
    echo "run $run: $said: $verdict"
    [ "$verdict" = passed ] || grep -A3 ': Failure$' <<<"$out" | cut -c1-300
    paces+=("$(grep '^pace: ' <<<"$out" | tail -n 1 | awk '{print $2}')")
done
printf '%s\n' "${paces[@]}" | sort -n | awk '{v[NR]=$1} END {printf "%s runs: least %.1f, median %.1f, most %.1f px/s\n", NR, v[1], (v[int((NR+1)/2)]+v[int(NR/2)+1])/2, v[NR]}'
