# The benchmarks' X servers, one a program, and the CPU a process has used.
display=90
declare -A on xvfb
# A private X server for program $1: its display in on[$1], its pid in
# xvfb[$1]; its screen $2 (1280x1024 unless said), its resources $3 (such as
# "Xft.dpi: 144"). The caller kills "${servers[@]}" when it ends.
start_server() {
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -noreset -screen 0 "${2:-1280x1024}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb[$1]=$!
    servers+=($!)
    on[$1]=":$display"
    for _ in $(seq 50); do DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    if [ -n "${3:-}" ]; then echo "$3" | DISPLAY=":$display" xrdb -merge; fi
    display=$((display + 1))
}

# Nanoseconds on a CPU, all of a process's threads: /proc/PID/stat counts in
# 10 ms ticks, a twentieth of the game's CPU over 20 s.
cpu_ns() {
    local total=0 ns _
    for task in /proc/"$1"/task/*/schedstat; do
        read -r ns _ < "$task"
        total=$((total + ns))
    done
    echo "$total"
}

