# new_prefix WORK NAME: a new wine prefix WORK/prefix-NAME, made WINEPREFIX.
# It takes about 10 s. The server's output goes nowhere: wine's services
# would keep a pipe of ours open and the run would never end. A crash starts
# wine's debugger with no dialog: it writes the backtrace on the crashed
# program's standard error and ends it.
new_prefix() {
    export WINEPREFIX=$1/prefix-$2
    mkdir -p "$WINEPREFIX"
    wineserver </dev/null >/dev/null 2>&1
    wine wineboot -i </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    wineserver -w
}
