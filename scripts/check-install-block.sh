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

for f in games/zarnok share/man/man6/zarnok.6.gz share/doc/zarnok/changelog.gz \
         share/applications/invalid.zarnok.zarnok.desktop share/icons/hicolor/32x32/apps/zarnok.png; do
    [ -e "$stage/usr/local/$f" ] || { echo "The README's Install block installed no $f"; exit 1; }
done

# The README's uninstall line removes every file the install wrote.
uninstall=$(grep -m1 'xargs rm -f < build/install_manifest.txt' README.md | sed 's/^    //; s/^sudo //')
[ -n "$uninstall" ] || { echo "README.md gives no uninstall line"; exit 1; }
# The manifest names the files as installed, without DESTDIR: map it into the stage.
sed "s|^|$stage|" build/install_manifest.txt >"$log"
bash -c "${uninstall//build\/install_manifest.txt/$log}"
left=$(find "$stage" -type f)
[ -z "$left" ] || { echo "The README's uninstall line left: $left"; exit 1; }
echo "The README's Install block and uninstall line work."
