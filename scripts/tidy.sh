#!/bin/sh
# Runs clang-tidy 14 with the repo's .clang-tidy (the bug-finding checks the code
# passes) on the engine's, the game's and the platform's sources, with the compile
# commands of the dev build (build/, configured first if it is not); any finding
# fails. Slow (minutes), so CI leaves it out; run it before sending a change.
# Usage: scripts/tidy.sh [-j JOBS] [FILE...]
#        (default: as many jobs as cores; every .cpp under engine/, game/, platform/)
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
    jobs=$2
    shift 2
fi
TIDY=$(command -v clang-tidy-14 || command -v clang-tidy || true)
[ -n "$TIDY" ] || { echo "clang-tidy is missing (scripts/setup.sh installs clang-tidy-14)" >&2; exit 2; }
[ -f build/compile_commands.json ] || cmake --preset dev >/dev/null
# The generated sources the build compiles in (the font, the ingredient table) must exist.
cmake --build build --target ingredients bh_engine >/dev/null
if [ $# -eq 0 ]; then
    # The page's sources are compiled for the browser only, with other headers.
    set -- $(git ls-files 'engine/*.cpp' 'game/*.cpp' 'platform/*.cpp' | grep -v '^platform/web/')
fi
# -quiet drops the per-file summary; each finding is made an error by WarningsAsErrors.
# The compile commands are gcc's: clang needs sized deallocation asked for.
printf '%s\n' "$@" | xargs -P "$jobs" -n 4 "$TIDY" -p build -quiet --extra-arg=-fsized-deallocation >build/tidy.txt 2>&1 || {
    grep -E 'error:|warning:' build/tidy.txt | sort -u
    echo "clang-tidy: findings above (all of them in build/tidy.txt)" >&2
    exit 1
}
echo "clang-tidy: $# files pass .clang-tidy's checks"
