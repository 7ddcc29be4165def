#!/bin/sh
# Sets up, builds, makes the assets and starts the game in a window: the play
# preset, in build-play/ (apart from the test build, so switching between the two
# rebuilds neither). Extra arguments go to the game (see `build-play/brewhaven --help`).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh play
exec build-play/brewhaven "$@"
