#!/bin/sh
# Builds the tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer and runs them; any report fails the run (the asan preset, in
# build-asan/).
#
# Then the fuzz targets (clang's libFuzzer), with the game's libraries built for
# coverage so that the script target is guided through the screens (the fuzz
# preset, in build-fuzz/): the plist reader's seeds replayed, a short session of
# it, and a fixed number of sessions of the runner's scripts, which play the
# sanitizer build's generated assets.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh asan
ctest --preset asan -j"$(nproc)"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
ctest --preset fuzz
