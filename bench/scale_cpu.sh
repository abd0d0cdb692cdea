#!/usr/bin/env bash
# The game's CPU at the screen's scales: 1 (Xft.dpi 96), 1.5 (144) and 3
# (288), and, when BASE is the path of another build of the game (today's
# main, say), that one at 1 beside them. Each game has an Xvfb of its own
# and in a round they all play at once, so that the machine's drift falls on
# all alike; CPU of the game and of its X server over SECONDS_OF_PLAY.
#   [ROUNDS=5] [SECONDS_OF_PLAY=20] [BASE=path/to/zarnok] bash bench/scale_cpu.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
seconds=${SECONDS_OF_PLAY:-20}
rounds=${ROUNDS:-5}

bash scripts/setup-debian.sh test
cmake -S . -B "$build" -DZARNOK_BENCH=ON -DZARNOK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target zarnok wait_mapped >/dev/null

results=$(mktemp)
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; wait 2>/dev/null || true; rm -f "$results"' EXIT
export SDL_VIDEODRIVER=x11
# shellcheck source=bench/servers.sh
source bench/servers.sh

programs=(s1 s1.5 s3)
declare -A cmd=([s1]="$build/shell/zarnok" [s1.5]="$build/shell/zarnok" [s3]="$build/shell/zarnok")
start_server s1 1280x1024 "Xft.dpi: 96"
start_server s1.5 1920x1200 "Xft.dpi: 144"
start_server s3 3000x2000 "Xft.dpi: 288"
if [ -n "${BASE:-}" ]; then
    programs+=(base)
    cmd[base]=$BASE
    start_server base 1280x1024 "Xft.dpi: 96"
fi

declare -A pid_of p0 x0
for round in $(seq "$rounds"); do
    for name in "${programs[@]}"; do
        read -r _ pid_of[$name] < <(DISPLAY=${on[$name]} "$build/bench/wait_mapped" "${cmd[$name]}" 2>/dev/null)
    done
    sleep 1
    for name in "${programs[@]}"; do p0[$name]=$(cpu_ns "${pid_of[$name]}"); x0[$name]=$(cpu_ns "${xvfb[$name]}"); done
    t0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(date +%s.%N)
    for name in "${programs[@]}"; do
        p=$(( $(cpu_ns "${pid_of[$name]}") - p0[$name] )); x=$(( $(cpu_ns "${xvfb[$name]}") - x0[$name] ))
        awk -v n="$name" -v r="$round" -v p="$p" -v x="$x" -v t0="$t0" -v t1="$t1" \
            'BEGIN { s = t1 - t0; printf "%s %d %.3f %.3f\n", n, r, 100*p/1e9/s, 100*x/1e9/s }' >> "$results"
    done
    for name in "${programs[@]}"; do kill -TERM "${pid_of[$name]}"; done
    sleep 1
done

echo "program round cpu% xserver-cpu%"
cat "$results"
awk '
    { v[$1, "cpu", $2] = $3; v[$1, "x", $2] = $4; n[$1]++ }
    function median(p, k,   a, i, j, t, c) {
        c = n[p]
        for (i = 1; i <= c; i++) a[i] = v[p, k, i]
        for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return c % 2 ? a[(c + 1) / 2] : (a[c / 2] + a[c / 2 + 1]) / 2
    }
    END {
        printf "\nmedians over %d rounds:\n", n["s1"]
        for (p in n) printf "%-5s cpu %.3f%%  xserver %.3f%%\n", p, median(p, "cpu"), median(p, "x")
        printf "\nratios of the game'"'"'s cpu: 1.5/1 = %.2f, 3/1 = %.2f", median("s1.5", "cpu") / median("s1", "cpu"), median("s3", "cpu") / median("s1", "cpu")
        if ("base" in n) printf ", 1/base = %.2f", median("s1", "cpu") / median("base", "cpu")
        printf "\n"
    }' "$results"
