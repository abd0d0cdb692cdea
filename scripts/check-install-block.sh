#!/usr/bin/env bash
# Runs the README's Install block as a player would type it, into a staging
# folder, then its uninstall line, so that the commands the README gives
# cannot break unseen. sudo is left out: staging needs no root, and sudo
# would drop DESTDIR from the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
stage=$PWD/build/install-block
rm -rf "$stage"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

block=$(sed -n '/^<!-- install:/,/^<!-- end of install -->/p' README.md | grep '^    ' | sed 's/^    //; s/^sudo //')
[ -n "$block" ] || { echo "README.md has no Install block between its markers"; exit 1; }
echo "The README's Install block, staged in $stage:"
sed 's/^/    /' <<<"$block"
DESTDIR=$stage bash -euo pipefail -c "$block" >"$log" 2>&1 || {
    tail -n 30 "$log"; echo "The README's Install block failed"; exit 1; }

# What lands is checked file by file by the packaging test; here, that the
# game is there and that every file the install lists landed in the stage.
grep -qx /usr/local/games/zarnok build/install_manifest.txt || { echo "The README's Install block installed no game"; exit 1; }
while read -r f || [ -n "$f" ]; do  # the manifest ends with no newline
    [ -e "$stage$f" ] || { echo "The README's Install block lists $f but did not install it"; exit 1; }
done <build/install_manifest.txt

# The README's uninstall line removes every file the install wrote.
uninstall=$(grep -m1 'xargs rm -f < build/install_manifest.txt' README.md | sed 's/^    //; s/^sudo //')
[ -n "$uninstall" ] || { echo "README.md gives no uninstall line"; exit 1; }
# The manifest names the files as installed, without DESTDIR: map it into the stage.
sed "s|^|$stage|" build/install_manifest.txt >"$log"
bash -c "${uninstall//build\/install_manifest.txt/$log}"
left=$(find "$stage" -type f)
[ -z "$left" ] || { echo "The README's uninstall line left: $left"; exit 1; }
echo "The README's Install block and uninstall line work."
