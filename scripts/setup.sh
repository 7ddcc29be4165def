#!/bin/sh
# Installs what the project needs (Debian packages), then configures and builds
# one of the CMake presets (CMakePresets.json).
# Usage: scripts/setup.sh [PRESET] [extra cmake options...]
#                                 PRESET is a configure and build preset of
#                                 that name: dev (the default: build/, what
#                                 scripts/test.sh tests), play, asan, ...
#                                 play and package install only what building
#                                 the game needs; the others add the tests' tools
#        scripts/setup.sh --web   installs what the browser build and its tests
#                                 need as well (scripts/web.sh, scripts/test-web.sh)
#                                 and stops
#        scripts/setup.sh --package  installs what building and checking the
#                                 Debian packages needs (scripts/test-package.sh)
#                                 and stops
set -eu
cd "$(dirname "$0")/.."

# What building and playing the game needs (scripts/play.sh): the compiler, the
# libraries, and what the asset generator draws and sounds with. debian/control's
# Build-Depends are the same list (dpkg-buildpackage checks it).
PACKAGES="build-essential cmake ninja-build pkgconf
  libsqlite3-dev libfreetype-dev zlib1g-dev libcli11-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libx11-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev ffmpeg
  python3 python3-cairo espeak-ng fonts-comic-neue fonts-dejavu-core"
# What the tests add (the dev, asan and fuzz presets: scripts/test.sh,
# scripts/test-sanitize.sh): GTest and Google Benchmark, the balance plots, the
# real-window tests' X server and window manager, the JNI bridge's JDK, clang for
# the fuzz targets, and the format and lint checks; the trace reader of the tests
# parses JSON with nlohmann-json.
TEST_PACKAGES="git libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev python3-matplotlib
  xvfb xauth xdotool x11-utils x11-apps openbox openjdk-17-jdk-headless
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14"
# What building and checking the Debian packages adds (scripts/test-package.sh).
PACKAGE_PACKAGES="git dpkg-dev debhelper devscripts blhc lintian desktop-file-utils appstream"
# The browser build (which makes the same assets): the compiler, Debian's sources of
# its libraries (apt-get source and the host tools their builds run), Node with npm
# for the tests and the page's server, Chromium, and what packs the page (brotli,
# pngquant and optipng, and PIL to measure what the palette pictures change).
WEB_PACKAGES="emscripten dpkg-dev tcl nodejs chromium brotli pngquant optipng python3-pil"

web=false
only=false
case "${1:-dev}" in
--web) web=true only=true PACKAGES="$PACKAGES $WEB_PACKAGES" ;;
--package) only=true PACKAGES="$PACKAGES $PACKAGE_PACKAGES" ;;
play | package) ;;
*) PACKAGES="$PACKAGES $TEST_PACKAGES" ;;
esac

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Node.js may come with its own npm (or from elsewhere than Debian); Debian's has it apart.
if $web && ! command -v npm >/dev/null 2>&1; then missing="$missing npm"; fi
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing and this user cannot install them (no sudo):" >&2
      echo "  $missing" >&2
      echo "Install them as root (apt-get install ...) and run this again." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

$only && exit 0

PRESET="${1:-dev}"
[ $# -gt 0 ] && shift
cmake --preset "$PRESET" "$@" >/dev/null
cmake --build --preset "$PRESET" -j"$(nproc)"
