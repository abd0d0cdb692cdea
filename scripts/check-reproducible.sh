#!/usr/bin/env bash
# Checks that the packages are the same bytes wherever and whenever they are
# built: builds them again (scripts/build-packages.sh) from a copy of this
# tree in another folder, with no git, a year later, in another time zone,
# locale, umask and home, and compares them, and the executables they hold,
# with those of this tree's own build (build/, build-win/ and build-web/ as
# scripts/test.sh builds them; the .deb is packed here). Names every file that
# differs and, where diffoscope is installed, what differs in it (in full in
# build-repro/).
#   bash scripts/check-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/artefacts.sh
tree=$PWD
start=$SECONDS
(cd build && cpack -G DEB >/dev/null)

work=$(mktemp -d /tmp/zarnok-repro-XXXXXX)
trap 'rm -rf "$work"' EXIT
copy=$work/another/place/zarnok-copy
mkdir -p "$copy" "$work/home"
# The files the build reads: git's, as the work tree has them; in a tree
# with no git (an unpacked release) all but the build folders.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$tree" ]; then
    git ls-files -z | tar --null -T - --ignore-failed-read -cf - | tar -xf - -C "$copy"
else
    tar --exclude='./build*' --exclude=node_modules -cf - . | tar -xf - -C "$copy"
fi
# The copy has no git: it takes the commit's time from the file a release
# carries.
cmake -DSOURCE="$tree" -P cmake/SourceDateEpoch.cmake >"$copy/source-date-epoch"

# The other of the two usual umasks; a year later, and 14 hours east of UTC,
# so that not even the date in the time zone is the first build's.
[ "$(umask)" = 0002 ] && other_umask=0022 || other_umask=0002
echo "Building the packages again in $copy (faketime +1 year, TZ=Pacific/Kiritimati, LC_ALL=C.UTF-8, umask $other_umask)"
if ! (cd "$copy" && umask "$other_umask" &&
      HOME=$work/home TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=fr \
      faketime -f +365d bash scripts/build-packages.sh >"$work/build.log" 2>&1); then
    cat "$work/build.log"
    echo "The second build failed"
    exit 1
fi

rm -rf build-repro
status=0
differing=0
if ! diff <(zarnok_packages "$tree") <(zarnok_packages "$copy") >"$work/lists.diff"; then
    echo "The two builds made different files:"
    cat "$work/lists.diff"
    status=1
fi
while read -r file; do
    if cmp -s "$file" "$copy/$file"; then
        continue
    fi
    status=1
    differing=$((differing + 1))
    echo "NOT REPRODUCIBLE: $file differs between this tree's build and the one in another place and time:"
    sha256sum "$file" "$copy/$file" || true
    if command -v diffoscope >/dev/null; then
        report=build-repro/${file//\//_}.txt
        mkdir -p build-repro
        timeout 300 diffoscope --text "$report" "$file" "$copy/$file" >/dev/null 2>&1 || true
        head -n 60 "$report"
        echo "(diffoscope's report in full: $report)"
    fi
done < <(zarnok_executables; zarnok_packages "$tree")
if [ $status -ne 0 ]; then
    echo "Not reproducible: $differing files differ between two builds of the same source"
    exit 1
fi
echo "Reproducible: the packages and executables built again elsewhere are the same bytes ($((SECONDS - start)) s):"
zarnok_executables | cat - <(zarnok_packages "$tree") | xargs sha256sum
