#!/usr/bin/env bash
# Runs every benchmark and prints its figures:
#   bench/run.sh [BUILD_DIR]    (default: build; a RelWithDebInfo or Release build)
# The headless start-up is paired against a build without the desktop backend,
# made in BUILD_DIR-nodesktop; the desktop start-up and the window's drawing run
# under a private Xvfb.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
bench=$build/bench
for b in engine_bench cafe_bench minigame_bench autoplay_bench runner_bench process_bench; do
    [ -x "$bench/$b" ] || { echo "no $bench/$b: build with Google Benchmark installed" >&2; exit 2; }
done

echo "== engine scaling"
"$bench/engine_bench"
echo "== cafe levels in this process"
"$bench/cafe_bench"
echo "== minigame levels in this process"
"$bench/minigame_bench"
echo "== the autoplay bot: 30 cafe levels, and memory over 5,000 levels of each game"
"$bench/autoplay_bench"
echo "== demo scene"
"$bench/runner_bench"
echo "== cafe levels as whole processes"
"$bench/process_bench" level
"$bench/process_bench" busy
"$bench/process_bench" idle
echo "== runner memory"
"$bench/process_bench" memory 200
if [ -x "$bench/record_bench" ]; then
    echo "== recording a window session, per frame"
    "$bench/record_bench"
fi

echo "== headless start-up against a build without the desktop backend"
other=$build-nodesktop
cmake -S "$here" -B "$other" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREWHAVEN_DESKTOP=OFF \
    -DBREWHAVEN_GENERATE_ASSETS=OFF >/dev/null
cmake --build "$other" --target brewhaven -j4 >/dev/null
"$bench/process_bench" start "$other/brewhaven"

if [ -x "$bench/bare_sdl_start" ] && command -v Xvfb >/dev/null; then
    echo "== desktop start-up against a bare SDL2 program"
    tmp=$(mktemp -d)
    # Large enough for the window benchmark's 1920 x 1080 windows.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.txt" &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
    for _ in $(seq 50); do
        [ -s "$tmp/display" ] && break
        sleep 0.1
    done
    DISPLAY=":$(head -n1 "$tmp/display")" "$bench/process_bench" desktop "$bench/bare_sdl_start"
    [ -x "$bench/render_bench" ] && "$bench/render_bench"
    if [ -x "$bench/window_bench" ]; then
        echo "== the game's window against a bare SDL program drawing the same boxes"
        DISPLAY=":$(head -n1 "$tmp/display")" "$bench/window_bench" "$bench/bare_sdl_boxes" "$xvfb"
    fi
fi
