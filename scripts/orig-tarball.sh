#!/bin/sh
# Makes the upstream tarball of a release, brewhaven_VERSION.orig.tar.gz, from its
# git tag (vVERSION, VERSION from CMakeLists.txt) with git archive: the tree as
# tagged, without debian/ (the source package's own part), reproducibly (the
# files dated as the tagged commit, gzip without a name or time).
# Usage: scripts/orig-tarball.sh [REF [OUT_DIR]]
#        (default: vVERSION, and the folder above the source tree)
set -eu
out=$(cd "${2:-$(dirname "$0")/../..}" && pwd)
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Brewhaven VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
ref="${1:-v$version}"
if ! git rev-parse --verify -q "$ref^{commit}" >/dev/null; then
    echo "scripts/orig-tarball.sh: no $ref to make the tarball from (tag the release: git tag -a v$version)" >&2
    exit 2
fi
tarball="$out/brewhaven_$version.orig.tar.gz"
git archive --format=tar --prefix="brewhaven-$version/" "$ref" -- . ':(exclude)debian' | gzip -9n >"$tarball"
echo "$tarball"
