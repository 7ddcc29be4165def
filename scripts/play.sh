#!/bin/sh
# Sets up, builds, makes the assets and starts the game in a window.
# Extra arguments go to the game (see `build/brewhaven --help`).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/brewhaven "$@"
