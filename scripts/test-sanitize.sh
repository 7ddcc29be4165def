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

# The plist reader's fuzz target (clang's libFuzzer): replay the seeds, then
# fuzz for a short while from a scratch copy of them.
cd ..
CXX=clang++-14 CC=clang-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBREWHAVEN_DESKTOP=OFF -DBREWHAVEN_GENERATE_ASSETS=OFF -DBREWHAVEN_WERROR=ON >/dev/null
cmake --build build-fuzz --target plist_fuzz -j"$(nproc)"
build-fuzz/tests/fuzz/plist_fuzz -runs=0 tests/fuzz/corpus
rm -rf build-fuzz/corpus && cp -r tests/fuzz/corpus build-fuzz/corpus
build-fuzz/tests/fuzz/plist_fuzz -max_total_time=20 -max_len=8192 \
  -dict=tests/fuzz/plist.dict build-fuzz/corpus
