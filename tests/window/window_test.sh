#!/usr/bin/env bash
# Starts the game in a window on a private virtual display, checks the window's
# title, clicks into it and checks the click reached the game and the run ended cleanly.
set -u
BIN=${1:?usage: window_test.sh path/to/brewhaven}
HERE=$(cd "$(dirname "$0")" && pwd)

. "$HERE/common.sh"
begin_test window Xvfb xdotool xprop
start_display 1280x800x24

"$BIN" --window 960 640 --quit-after 11 --log-input --data-dir "$tmp/data" --log "$tmp/log.txt" \
    >"$tmp/stdout.txt" 2>&1 &
app_pid=$!
find_window "$tmp/log.txt"
title=$(xdotool getwindowname "$window")
[ "$title" = "Brewhaven" ] || fail "window title is '$title'"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "960x640" || fail "window is not 960x640: $geometry"
# The window carries the program's icon, 64 x 64, for the task list and title bar.
icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -c 200)
echo "$icon" | grep -q "Icon (64 x 64)\|= 64, 64," || fail "the window shows no 64 x 64 icon: ${icon:-none}"

# Window pixel (480, 320) is the middle of the 480 x 320 design area.
xdotool mousemove --window "$window" 480 320 click 1

# A first launch shows the terms screen 5.45 s in; its accept area holds design
# point (440, 150), window pixel (880, 340). Accepting opens the main menu.
until_true grep -qx "scene Tos" "$tmp/log.txt" || fail "the terms screen never opened"
xdotool mousemove --window "$window" 880 340 click 1

wait "$app_pid"
code=$?
app_pid=""
[ "$code" -eq 0 ] || fail "exit code $code"
grep -q "^touch began 240 160$" "$tmp/log.txt" || fail "the click did not arrive as a touch at 240 160"
grep -q "^touch ended 240 160$" "$tmp/log.txt" || fail "the click's release did not arrive"
grep -q "^scene MainMenuScreen$" "$tmp/log.txt" || fail "the click on accept did not reach the game"
[ -f "$tmp/data/settings.db" ] || fail "no settings database in the data folder"
# The terms screen stands still: the window presents only the frames that change.
read -r shown ran < <(sed -n 's/^window: \([0-9]*\) of \([0-9]*\) frames presented$/\1 \2/p' "$tmp/log.txt")
[ -n "${ran:-}" ] || fail "the window did not say how many frames it presented"
[ "$shown" -gt 0 ] && [ "$((shown * 10))" -lt "$((ran * 7))" ] ||
    fail "the window presented $shown of $ran frames: still screens are drawn again"
echo "PASS: window opened with its icon, its clicks reached the game (terms accepted) and it closed with exit code 0"
