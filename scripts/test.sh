#!/bin/sh
# Sets up, builds and runs every test (unit, flow, asset, window and JNI tests):
# the dev preset, in build/; first checks that the C++ sources are formatted.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh dev
scripts/format.sh --check
ctest --preset dev -j"$(nproc)"
