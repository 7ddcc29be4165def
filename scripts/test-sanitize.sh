#!/bin/sh
# Builds the tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer and runs them; any report fails the run.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DBREWHAVEN_SANITIZE=ON -DBREWHAVEN_WERROR=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
cd build-asan
ctest --output-on-failure -j"$(nproc)" -E 'assets_python|window' -LE kill

# The fuzz targets (clang's libFuzzer), with the game's libraries built for
# coverage so that the script target is guided through the screens: replay the
# seeds, then fuzz from a scratch copy of them, the plist reader for a short
# while and the runner's scripts for a fixed number of sessions.
cd ..
CXX=clang++-14 CC=clang-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBREWHAVEN_DESKTOP=OFF -DBREWHAVEN_GENERATE_ASSETS=OFF -DBREWHAVEN_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fsized-deallocation" >/dev/null
cmake --build build-fuzz --target plist_fuzz script_fuzz -j"$(nproc)"
build-fuzz/tests/fuzz/plist_fuzz -runs=0 tests/fuzz/corpus
rm -rf build-fuzz/corpus && cp -r tests/fuzz/corpus build-fuzz/corpus
build-fuzz/tests/fuzz/plist_fuzz -max_total_time=20 -max_len=8192 \
  -dict=tests/fuzz/plist.dict build-fuzz/corpus
# The scripts play the sanitizer build's generated assets.
export BREWHAVEN_FUZZ_ASSETS="$(pwd)/build-asan/assets"
rm -rf build-fuzz/scripts && cp -r tests/fuzz/scripts build-fuzz/scripts
build-fuzz/tests/fuzz/script_fuzz -runs=1000 -seed=1 -max_len=4096 \
  -dict=tests/fuzz/script.dict build-fuzz/scripts
