#!/bin/bash
# Builds the libraries of the browser version (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, FreeType, SQLite, FFmpeg, zlib) for WebAssembly from Debian's own
# source packages, into a prefix cached outside the checkout and keyed by the
# source versions, the compiler and this script. A second run with the same
# key does nothing. Progress goes to standard error; standard output gets the
# prefix alone.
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
SOURCES="libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 ffmpeg zlib"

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
KEY=$( (echo "$VERSIONS"; echo "$EMCC_VERSION"; cat "$ROOT/scripts/web-deps.sh") | sha256sum | cut -c1-16)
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
CFLAGS_WASM="-O2"
CMAKE_WASM=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WASM")

# Sets src to Debian's unpacked source of PACKAGE and b to an empty build
# folder for it (callers declare both local).
prepare() {  # prepare PACKAGE BUILD_NAME
  src=$(fetch "$1")
  b="$WORK/build-$2"
  rm -rf "$b"
  mkdir -p "$b"
}

# One CMake-built library: Debian's source of PACKAGE configured for wasm with
# the given options, built and installed into the prefix.
cmake_lib() {  # cmake_lib PACKAGE BUILD_NAME [CMAKE_OPTION...]
  local src b
  prepare "$1" "$2"
  shift 2
  emcmake cmake -S "$src" -B "$b" "${CMAKE_WASM[@]}" "$@"
  cmake --build "$b" -j"$JOBS"
  cmake --install "$b"
}

build_sdl2() {
  cmake_lib libsdl2 sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_ASSEMBLY=OFF -DSDL_HIDAPI=OFF
}

build_freetype() {
  cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sqlite() {
  local src b
  prepare sqlite3 sqlite
  # The amalgamation is generated by host tools; only it is compiled for wasm.
  (cd "$b" && "$src/configure" --disable-tcl >/dev/null && make -j"$JOBS" sqlite3.c)
  emcc $CFLAGS_WASM -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  mkdir -p "$PREFIX/lib/pkgconfig" "$PREFIX/include"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$PREFIX/include/"
  local version
  version=$(cat "$src/VERSION")
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: SQLite\nDescription: SQL database engine\nVersion: %s\nLibs: -L${libdir} -lsqlite3\nCflags: -I${includedir}\n' \
    "$PREFIX" "$version" >"$PREFIX/lib/pkgconfig/sqlite3.pc"
}

build_zlib() {
  local src b
  prepare zlib zlib
  # The static library alone, built in a copy of the source as zlib's configure wants.
  cp -a "$src/." "$b/"
  (cd "$b" && CFLAGS="$CFLAGS_WASM" emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j"$JOBS" libz.a && emmake make install)
}

build_ffmpeg() {
  local src b
  prepare ffmpeg ffmpeg
  # Only what the game's sounds need: Vorbis in Ogg, MP3, AAC in MP4, PCM in WAV.
  (cd "$b" && emconfigure "$src/configure" --prefix="$PREFIX" --enable-cross-compile --target-os=none \
    --arch=x86_32 --cpu=generic --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=emnm \
    --disable-everything --disable-programs --disable-doc --disable-debug --disable-stripping \
    --disable-asm --disable-inline-asm --disable-x86asm --disable-pthreads --disable-w32threads \
    --disable-os2threads --disable-network --disable-autodetect --disable-runtime-cpudetect \
    --disable-avdevice --disable-avfilter --disable-swscale --disable-postproc \
    --enable-protocol=file --enable-demuxer=ogg,mp3,mov,wav \
    --enable-decoder=vorbis,mp3,mp3float,aac,pcm_s16le,pcm_f32le \
    --enable-parser=vorbis,mpegaudio,aac --extra-cflags="$CFLAGS_WASM")
  make -C "$b" -j"$JOBS"
  make -C "$b" install
}

build_sdl2_image() {
  # PNG through the bundled stb_image; nothing else is needed by the game.
  cmake_lib libsdl2-image sdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_sdl2_ttf() {
  cmake_lib libsdl2-ttf sdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
  # The game decodes its sounds itself and hands the mixer plain samples.
  cmake_lib libsdl2-mixer sdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}

# Independent libraries build side by side (their configure steps are long
# and mostly one core each); the SDL add-ons follow SDL2 (and FreeType).
pids=()
step ffmpeg build_ffmpeg & pids+=($!)
step sdl2 build_sdl2 & sdl_pid=$!
step freetype build_freetype & ft_pid=$!
step sqlite build_sqlite & pids+=($!)
step zlib build_zlib & pids+=($!)
failed=0
wait "$sdl_pid" || failed=1
wait "$ft_pid" || failed=1
if [ "$failed" -eq 0 ]; then
  step sdl2-image build_sdl2_image & pids+=($!)
  step sdl2-mixer build_sdl2_mixer & pids+=($!)
  step sdl2-ttf build_sdl2_ttf & pids+=($!)
fi
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || die "a library failed to build; run this again after fixing it (built ones are kept)"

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
