#!/usr/bin/env bash
# Makes a release from the commit checked out, in build-release/:
#   zarnok-<version>.tar.gz  the source: the commit's tracked files (not the
#                            work tree's changes) under zarnok-<version>/, and
#                            source-date-epoch, the commit's time, which the
#                            build takes in place of git's
#   the packages             built from that source, unpacked, with no git
#   SHA256SUMS               the checksums of all of them
# The tarball is the same bytes wherever and whenever it is made: git writes
# its files in order, owned by root, with the commit's time; gzip -n adds no
# name or time. `--source` makes the tarball alone.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/artefacts.sh
git rev-parse --verify -q HEAD >/dev/null || { echo "A release is made from a git commit" >&2; exit 1; }
name=zarnok-$(zarnok_version)
out=build-release
rm -rf "$out"
mkdir -p "$out"

# The modes as umask 022 gives them and the text as committed, whatever this
# clone's settings say.
epoch=$(git log -1 --format=%ct HEAD)
git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar --prefix="$name/" \
    --add-virtual-file="$name/source-date-epoch:$epoch"$'\n' HEAD | gzip -9n >"$out/$name.tar.gz"
if [ "${1:-}" = --source ]; then
    (cd "$out" && sha256sum "$name.tar.gz" | tee SHA256SUMS)
    exit 0
fi

tar -xzf "$out/$name.tar.gz" -C "$out"
bash "$out/$name/scripts/build-packages.sh"
files=("$name.tar.gz")
while read -r path; do
    case $path in
    build-web/site/*) mkdir -p "$out/site"; cp "$out/$name/$path" "$out/site/"; files+=("site/${path##*/}") ;;
    *) cp "$out/$name/$path" "$out/"; files+=("${path##*/}") ;;
    esac
done < <(zarnok_packages "$out/$name")
(cd "$out" && sha256sum "${files[@]}" >SHA256SUMS && cat SHA256SUMS)
