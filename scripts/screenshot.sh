#!/usr/bin/env bash
# Makes the README's screenshot: plays a few seconds of the game on a private
# X server (Xvfb) with real key presses and saves the window's picture.
#   scripts/screenshot.sh [game executable] [picture]
# Defaults: build/shell/zarnok (built if missing) and docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/shell/zarnok}
out=${2:-docs/screenshot.png}

bash scripts/setup-debian.sh test
if [ $# -eq 0 ] && [ ! -x "$game" ]; then
    cmake -S . -B build -DZARNOK_TESTS=OFF >/dev/null
    cmake --build build -j"$(nproc)" --target zarnok
fi

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
export DISPLAY=":$display" SDL_VIDEODRIVER=x11

xvfb_pid='' game_pid=''
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    return 0
}
trap cleanup EXIT

# -noreset: the server must not reset between clients, or the game may start
# during a reset and get no display.
Xvfb "$DISPLAY" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }

"$game" &
game_pid=$!
window=''
for _ in $(seq 100); do
    window=$(xdotool search --name '^Score: ' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the game's window did not appear" >&2; exit 1; }

# Steer right under the saucer's path and fire a volley.
sleep 0.5
for _ in $(seq 36); do xdotool key --window "$window" Right; done
for _ in 1 2 3; do
    xdotool key --window "$window" Up
    sleep 0.3
done
sleep 0.1

mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "saved $out"
