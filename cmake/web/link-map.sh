#!/bin/sh
# Runs the link it is given with wasm-ld's map of where each symbol went
# written to $1 (emcc lets no --Map through): sleeping_calls.py reads the
# vtables' places from it.
map=$1
shift
exec "$@" -Wl,--print-map >"$map"
