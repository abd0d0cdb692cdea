#!/usr/bin/env bash
# Plays the game for ten minutes on a private Xvfb (keys pressed at random,
# every box answered with Return) and compares its resident memory after one
# minute with that after ten.
#   bash bench/rss_growth.sh [BUILD_DIR]     MINUTES=10 by default
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
minutes=${MINUTES:-10}

bash scripts/setup-debian.sh test
cmake -S . -B "$build" -DZARNOK_BENCH=ON -DZARNOK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target zarnok >/dev/null

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display" SDL_VIDEODRIVER=x11
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$build/shell/zarnok" &
game=$!
# Each step may fail (the game may have ended): under set -e a failing one
# would end the trap and leave the X server running.
trap 'kill $game 2>/dev/null || true; wait $game 2>/dev/null || true; kill $xvfb 2>/dev/null || true; wait 2>/dev/null || true' EXIT
sleep 1
window=$(xdotool search --name '^Score: ' | head -n 1)

rss() { awk '/^VmRSS/ { print $2 }' "/proc/$game/status"; }
RANDOM=1
keys=(Left Right Up Up Control_L a space)
start=$(date +%s)
at1=""
while :; do
    now=$(( $(date +%s) - start ))
    [ -z "$at1" ] && [ "$now" -ge 60 ] && at1=$(rss) && echo "RSS after 1 minute: $at1 KiB"
    [ "$now" -ge $((minutes * 60)) ] && break
    # A game that has ended leaves its process id to the next process.
    if ! kill -0 "$game" 2>/dev/null; then
        wait "$game" && status=0 || status=$?
        echo "rss_growth: the game ended after $now s with status $status" >&2
        exit 1
    fi
    # The boxes at the end of a game: OK, OK, and Y to play again. A key sent
    # to the game's window goes to the box that has the keyboard, so none is
    # sent in a round that found a box: Right then Space in "Play again?"
    # would answer No and end the game. (No Escape is ever sent.)
    answered=''
    for box in $(xwininfo -root -children 2>/dev/null | awk '/"(Destroyed!|Final score)"/ { print $1 }'); do
        xdotool key --window "$box" Return 2>/dev/null || true
        answered=yes
    done
    for box in $(xwininfo -root -children 2>/dev/null | awk '/"Play again\?"/ { print $1 }'); do
        xdotool key --window "$box" y 2>/dev/null || true
        answered=yes
    done
    [ -n "$answered" ] && { sleep 0.3; continue; }
    xdotool key --window "$window" "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null || true
    sleep 0.05
done
at10=$(rss)
echo "RSS after $minutes minutes: $at10 KiB"
echo "rss_growth: at1=$at1 at$minutes=$at10 grew=$((at10 - at1)) KiB"
