#!/bin/sh
# Sets up, builds and runs every test (unit, flow, asset, window and JNI tests):
# the dev preset, in build/.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh dev
ctest --preset dev -j"$(nproc)"
