#!/bin/sh
# Tests of the browser build: the runner built to wasm replays, under Node, the
# runs the native test suite kept (same traces, byte for byte), and the page is
# played in headless Chromium. Installs what it needs from Debian and npm and
# builds the libraries once (cached, see scripts/web-deps.sh).
# BREWHAVEN_KEEP_RUNS names a folder where scripts/test.sh already kept its runs
# (.ci/run does so); without it the native suite runs here once more to keep them.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)

scripts/web-build.sh -DBREWHAVEN_WERROR=ON
# npm's own cache serves what it holds, so a registry hiccup does not stop a re-run.
(cd tests/web && npm ci --silent --prefer-offline --omit=optional)

KEPT="${BREWHAVEN_KEEP_RUNS:-}"
if [ -z "$KEPT" ] || [ -z "$(ls "$KEPT"/*.txt 2>/dev/null)" ]; then
  KEPT="$ROOT/build-web/kept-runs"
  rm -rf "$KEPT"
  mkdir -p "$KEPT"
  scripts/setup.sh dev
  BREWHAVEN_KEEP_RUNS="$KEPT" ctest --preset dev -j"$(nproc)" >/dev/null || {
    echo "the native suite fails; run scripts/test.sh first" >&2
    exit 1
  }
fi

TESTS="runner.test.mjs serve.test.mjs saves.test.mjs"
if why=$(cd tests/web && node chromium-starts.mjs); then
  TESTS="$TESTS page.test.mjs phone.test.mjs"
else
  echo "SKIP: the page tests in Chromium ($why)"
fi
cd tests/web
BREWHAVEN_KEPT_RUNS="$KEPT" BREWHAVEN_WEB_BUILD="$ROOT/build-web" node --test $TESTS
