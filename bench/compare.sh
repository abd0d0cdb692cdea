#!/usr/bin/env bash
# Measures the game beside bench/floor (the least an SDL2 window doing its job
# costs) and xgalaga (a plain Xlib arcade game): CPU of the program and of its
# X server over three rounds of 20 s of play, peak RSS, and the time from exec
# to the window being mapped. Each program has an Xvfb of its own, and in a
# round they all play at once: this machine's speed drifts by up to half from
# one minute to the next, and so the drift falls on all alike. They are
# started one at a time, and a single start varies by 10 ms and more, so the
# start-up is also measured over 21 more starts of each, interleaved.
#   [ROUNDS=3] [STARTS=21] [SECONDS_OF_PLAY=20] bash bench/compare.sh [BUILD_DIR]
# xgalaga is measured when installed (apt-get install xgalaga).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
seconds=${SECONDS_OF_PLAY:-20}
rounds=${ROUNDS:-3}
starts=${STARTS:-21}

bash scripts/setup-debian.sh test
cmake -S . -B "$build" -DZARNOK_BENCH=ON -DZARNOK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target zarnok floor wait_mapped >/dev/null

results=$(mktemp)
maps=$(mktemp)
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; wait 2>/dev/null || true; rm -f "$results" "$maps"' EXIT
export SDL_VIDEODRIVER=x11
# shellcheck source=bench/servers.sh
source bench/servers.sh

programs=(game floor)
declare -A cmd=([game]="$build/shell/zarnok" [floor]="$build/bench/floor")
xgalaga=$(command -v xgalaga || ls /usr/games/xgalaga 2>/dev/null || true)
if [ -n "$xgalaga" ]; then
    programs+=(xgalaga)
    cmd[xgalaga]="$xgalaga -window"
else
    echo "xgalaga is not installed (apt-get install xgalaga): measuring the game and the floor only" >&2
fi

for name in "${programs[@]}"; do start_server "$name"; done

# Starts program $1 on its server; sets map_ms and pid.
start() {
    # shellcheck disable=SC2086
    read -r map_ms pid < <(DISPLAY=${on[$1]} "$build/bench/wait_mapped" ${cmd[$1]} 2>/dev/null)
}
stop() {
    kill -TERM "$1"
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
}

declare -A pid_of map_of p0 x0
for round in $(seq "$rounds"); do
    for name in "${programs[@]}"; do
        start "$name"
        pid_of[$name]=$pid map_of[$name]=$map_ms
        sleep 0.5
    done
    sleep 1
    for name in "${programs[@]}"; do p0[$name]=$(cpu_ns "${pid_of[$name]}"); x0[$name]=$(cpu_ns "${xvfb[$name]}"); done
    t0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(date +%s.%N)
    for name in "${programs[@]}"; do
        pid=${pid_of[$name]}
        p=$(( $(cpu_ns "$pid") - p0[$name] )); x=$(( $(cpu_ns "${xvfb[$name]}") - x0[$name] ))
        hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
        awk -v n="$name" -v r="$round" -v p="$p" -v x="$x" -v t0="$t0" -v t1="$t1" -v m="${map_of[$name]}" -v h="$hwm" \
            'BEGIN { s = t1 - t0; printf "%s %d %.3f %.3f %d %.1f\n", n, r, 100*p/1e9/s, 100*x/1e9/s, h, m }' >> "$results"
    done
    for name in "${programs[@]}"; do stop "${pid_of[$name]}"; done
    sleep 1
done

for _ in $(seq "$starts"); do
    for name in "${programs[@]}"; do
        start "$name"
        stop "$pid"
        echo "$name $map_ms" >> "$maps"
        sleep 0.2
    done
done

echo "program  round  cpu%  xserver-cpu%  peak-rss-KiB  exec-to-map-ms"
awk '{ printf "%-8s %5d %6.3f %13.3f %13d %15.1f\n", $1, $2, $3, $4, $5, $6 }' "$results"
awk '
    # The rounds, then the starts: the start-up median is over both.
    FNR == NR { v[$1, "cpu", $2] = $3; v[$1, "x", $2] = $4; v[$1, "rss", $2] = $5; seen[$1] = 1; n[$1]++
                v[$1, "map", ++maps[$1]] = $6; next }
    { v[$1, "map", ++maps[$1]] = $2 }
    function median(p, k, c,   a, i, j, t) {
        for (i = 1; i <= c; i++) a[i] = v[p, k, i]
        for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return c % 2 ? a[(c + 1) / 2] : (a[c / 2] + a[c / 2 + 1]) / 2
    }
    function of(p, k) { return median(p, k, k == "map" ? maps[p] : n[p]) }
    function ratio(a, b) { return b > 0 ? a / b : 0 }
    END {
        printf "\nmedians (map over %d starts each):\n", maps["game"]
        for (p in seen) printf "%-8s cpu %.3f%%  xserver %.3f%%  rss %d KiB  map %.1f ms\n", p, of(p, "cpu"), of(p, "x"), of(p, "rss"), of(p, "map")
        line = sprintf("compare: game/floor cpu=%.3f rss=%.2f map=%.2f", ratio(of("game", "cpu"), of("floor", "cpu")), ratio(of("game", "rss"), of("floor", "rss")), ratio(of("game", "map"), of("floor", "map")))
        if ("xgalaga" in seen)
            line = line sprintf(" game/xgalaga cpu=%.2f xserver=%.2f", ratio(of("game", "cpu"), of("xgalaga", "cpu")), ratio(of("game", "x"), of("xgalaga", "x")))
        print "\nratios:"; print line
    }' "$results" "$maps"
