#!/bin/sh
# Sets up, builds and runs every test (unit, flow, asset, window and JNI tests).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build -DBREWHAVEN_WERROR=ON
cd build
ctest --output-on-failure -j"$(nproc)"
