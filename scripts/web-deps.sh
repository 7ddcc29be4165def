#!/bin/bash
# Builds the libraries of the browser version (SDL2, SDL2_image, SDL2_mixer,
# FreeType, SQLite, FFmpeg, zlib) for WebAssembly from Debian's own source packages,
# into a prefix cached outside the checkout and keyed by the source versions,
# the compiler and the build recipe (scripts/web-deps-recipe.sh: what is built
# with which options; its comments are left out of the key). A second run with
# the same key does nothing. Progress goes to standard error; standard output
# gets the prefix alone.
#
# Usage: scripts/web-deps.sh [--print-prefix]
#   --print-prefix   only print where the prefix is (or would be) and exit
# Environment: BREWHAVEN_JOBS (parallel jobs, default: the number of cores),
#   XDG_CACHE_HOME (cache folder, default ~/.cache).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/brewhaven/web-deps"
JOBS="${BREWHAVEN_JOBS:-$(nproc)}"
RECIPE="$ROOT/scripts/web-deps-recipe.sh"
# shellcheck source=web-deps-recipe.sh
. "$RECIPE"

say() { echo "web-deps: $*" >&2; }
die() { echo "web-deps: $*" >&2; exit 1; }

command -v emcc >/dev/null || die "emcc not found (Debian package emscripten; scripts/setup.sh --web installs it)"
command -v dpkg-source >/dev/null || die "dpkg-source not found (Debian package dpkg-dev)"
# Debian's emscripten finds its JavaScript tools only through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# --- a private apt configuration that knows the Debian source indexes --------
# The system's own apt setup is left alone: the deb-src entries mirror its
# Debian entries for this release and live only in the cache.
APT="$CACHE/apt"
APT_OPTS=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/sources.list.d"
  -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "Debug::NoLocking=1")
# apt's download sandbox user cannot enter a private cache folder under root's home.
[ "$(id -u)" -ne 0 ] || APT_OPTS+=(-o "APT::Sandbox::User=root")

write_source_entries() {
  . /etc/os-release
  local code="${VERSION_CODENAME:?no release code name in /etc/os-release}"
  mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/sources.list.d"
  : >"$APT/sources.list"
  : >"$APT/sources.list.d/debian-src.sources"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    # deb822 stanzas: keep those whose Suites name this release, as deb-src.
    awk -v code="$code" 'BEGIN { RS = ""; ORS = "\n\n" }
      {
        keep = 0; n = split($0, L, "\n")
        for (i = 1; i <= n; i++) if (L[i] ~ /^Suites:/) {
          m = split(L[i], W, /[ \t]+/)
          for (j = 2; j <= m; j++) if (W[j] == code || W[j] == code "-updates" || W[j] == code "-security") keep = 1
        }
        if (!keep || $0 !~ /(^|\n)Types:[^\n]*deb/) next
        out = ""
        for (i = 1; i <= n; i++) { l = L[i]; if (l ~ /^#/) continue; if (l ~ /^Types:/) l = "Types: deb-src"; out = out l "\n" }
        printf "%s\n", out
      }' "$f" >>"$APT/sources.list.d/debian-src.sources"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    awk -v code="$code" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == code || $i == code "-updates" || $i == code "-security") { $1 = "deb-src"; print; next } }' \
      "$f" >>"$APT/sources.list"
  done
  [ -s "$APT/sources.list" ] || [ -s "$APT/sources.list.d/debian-src.sources" ] ||
    die "no Debian entry for '$code' in the apt sources to mirror as deb-src"
}

# Source versions, one "name version" a line, from the private indexes.
source_versions() {
  local p
  for p in $SOURCES; do
    apt-get "${APT_OPTS[@]}" source --print-uris "$p" 2>/dev/null |
      sed -n "s/^'[^']*' ${p}_\([^ ]*\)\.dsc .*/$p \1/p" | head -n1
  done
}

# One build at a time per cache (two checkouts may ask at once); the second
# waits and then finds the prefix made.
mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
if ! flock -n 9; then
  say "waiting for another build of these libraries to finish"
  flock 9
fi

write_source_entries
say "reading Debian's source indexes"
if ! apt-get "${APT_OPTS[@]}" -qq update; then
  # Indexes read on an earlier run still name the sources that the cached
  # prefix was built from, so a brief outage of the archive stops nothing.
  ls "$APT"/lists/*Sources* >/dev/null 2>&1 || die "apt-get update of the source indexes failed"
  say "cannot refresh the source indexes; using the ones read before"
fi
VERSIONS=$(source_versions)
[ "$(echo "$VERSIONS" | wc -l)" -eq "$(echo $SOURCES | wc -w)" ] || die "missing source packages: got
$VERSIONS"
# sed reads to the end: with head, a busy machine can close the pipe while emcc
# is still writing (its output unbuffered), which fails the line under pipefail.
EMCC_VERSION=$(emcc --version | sed -n 1p)
# The recipe's lines of code only, so that rewording a comment rebuilds nothing.
KEY=$( (echo "$VERSIONS"; echo "$EMCC_VERSION"; grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$RECIPE") |
  sha256sum | cut -c1-16)
PREFIX="$CACHE/prefix-$KEY"

if [ "${1:-}" = "--print-prefix" ]; then
  echo "$PREFIX"
  exit 0
fi
if [ -f "$PREFIX/.complete" ]; then
  say "up to date"
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE/work-$KEY"
LOGS="$WORK/logs"
mkdir -p "$WORK/src" "$LOGS" "$PREFIX"
say "building into $PREFIX ($JOBS jobs; logs in $LOGS)"
echo "$VERSIONS" | sed 's/^/web-deps:   /' >&2

fetch() {  # fetch NAME: unpacks Debian's source of NAME once; prints its folder
  local name=$1 version dir
  version=$(echo "$VERSIONS" | awk -v n="$name" '$1 == n { print $2 }')
  dir="$WORK/src/$name-${version#*:}"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$WORK/src/$name.get"
    mkdir -p "$WORK/src/$name.get"
    (cd "$WORK/src/$name.get" && apt-get "${APT_OPTS[@]}" -qq source "$name" >"$LOGS/$name-source.log" 2>&1) ||
      die "apt-get source $name failed (see $LOGS/$name-source.log)"
    local unpacked
    unpacked=$(find "$WORK/src/$name.get" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$unpacked" ] || die "apt-get source $name unpacked nothing"
    mv "$unpacked" "$dir"
    rm -rf "$WORK/src/$name.get"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Runs one library's steps with its output in a log; a stamp marks it done.
step() {  # step NAME FUNCTION
  local name=$1 fn=$2
  if [ -f "$WORK/$name.done" ]; then
    say "[$name] already built"
    return 0
  fi
  say "[$name] building"
  local start=$SECONDS
  # In a subshell of its own so that any failing command stops the library.
  local rc=0
  ("$fn") >"$LOGS/$name.log" 2>&1 &
  wait $! || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "web-deps: [$name] failed; the end of $LOGS/$name.log:" >&2
    tail -n 30 "$LOGS/$name.log" >&2
    return 1
  fi
  touch "$WORK/$name.done"
  say "[$name] done in $((SECONDS - start)) s"
}

export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH=""

# Sets src to Debian's unpacked source of PACKAGE and b to an empty build
# folder for it (callers declare both local).
prepare() {  # prepare PACKAGE BUILD_NAME
  src=$(fetch "$1")
  b="$WORK/build-$2"
  rm -rf "$b"
  mkdir -p "$b"
}

build_all || die "a library failed to build; run this again after fixing it (built ones are kept)"

echo "$VERSIONS" >"$PREFIX/versions.txt"
echo "$EMCC_VERSION" >>"$PREFIX/versions.txt"
touch "$PREFIX/.complete"
rm -rf "$WORK"
# Older prefixes (other versions) are dropped so the cache does not grow.
for old in "$CACHE"/prefix-* "$CACHE"/work-*; do
  [ -e "$old" ] || continue
  [ "$old" = "$PREFIX" ] || rm -rf "$old"
done
say "done"
echo "$PREFIX"
