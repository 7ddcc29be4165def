#!/bin/sh
# Builds the browser version into build-web, its libraries from the cache that
# scripts/web-deps.sh keeps. Extra arguments go to CMake's configure.
# Usage: scripts/web-build.sh [CMAKE_OPTION...]
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh --web
BREWHAVEN_WEB_PREFIX=$(scripts/web-deps.sh)
export BREWHAVEN_WEB_PREFIX
# A rebuilt library cache lives under a new prefix and the old one is gone:
# a configure that found its libraries elsewhere starts afresh.
if [ -f build-web/CMakeCache.txt ] &&
  ! grep -qxF "BREWHAVEN_WEB_PREFIX:PATH=$BREWHAVEN_WEB_PREFIX" build-web/CMakeCache.txt; then
  echo "web-build: the libraries moved to $BREWHAVEN_WEB_PREFIX; configuring afresh" >&2
  rm -rf build-web/CMakeCache.txt build-web/CMakeFiles
fi
cmake --preset web "$@" >/dev/null
cmake --build --preset web -j"$(nproc)"
