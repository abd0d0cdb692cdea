#!/bin/sh
# The Windows game under wine, started the way the window tests start the
# Linux one: ZARNOK_WIN_EXE names the executable. The wine server's output
# goes nowhere: wine's services keep whatever it holds open, and a test
# runner waiting on that pipe would wait for ever.
wineserver </dev/null >/dev/null 2>&1
exec wine "$ZARNOK_WIN_EXE"
