#!/bin/sh
# Builds the tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer and runs them; any report fails the run.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DBREWHAVEN_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
cd build-asan
ctest --output-on-failure -j"$(nproc)" -E 'assets_python|window'
