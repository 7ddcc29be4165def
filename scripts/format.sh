#!/bin/sh
# Formats the C++ sources with clang-format 14 and the repo's .clang-format, or,
# with --check, changes nothing and names each file that is off (exit 1).
# Usage: scripts/format.sh [--check] [FILE...]   (default: every tracked .cpp and .h)
set -eu
cd "$(dirname "$0")/.."
check=false
if [ "${1:-}" = "--check" ]; then
    check=true
    shift
fi
# One version for everybody: another clang-format may lay the same code out otherwise.
FORMAT=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$FORMAT" ] || { echo "clang-format is missing (scripts/setup.sh installs clang-format-14)" >&2; exit 2; }
if [ $# -eq 0 ]; then
    set -- $(git ls-files '*.cpp' '*.h')
fi
if ! $check; then
    "$FORMAT" -i "$@"
    exit 0
fi
off=""
for f in "$@"; do
    "$FORMAT" --dry-run -Werror "$f" >/dev/null 2>&1 || off="$off $f"
done
if [ -n "$off" ]; then
    echo "clang-format: these files are not formatted (scripts/format.sh formats them):" >&2
    for f in $off; do echo "  $f" >&2; done
    exit 1
fi
echo "clang-format: $# files formatted as .clang-format says"
