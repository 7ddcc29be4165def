#!/usr/bin/env bash
# The frame the scenes are laid out in is the window's at launch, of any shape, and a
# level follows the window's later sizes with its layout kept whole: a 4:3 and a 21:9
# launch show the whole top strip of a cafe level edge to edge; a 4:3 level resized to
# 21:9 and back, and filling the screen with F11, shows no black band along any edge
# and the whole top strip, and its pause button still takes a click.
# Then the desktop's keys: Escape resumes and pauses the level, M mutes (and the
# next launch stays muted), F11 goes full screen and back (under a window manager,
# which carries both out, and without one, when the window itself covers the
# screen), and the window's size is what the next launch opens with.
set -u
BIN=${1:?usage: frame_test.sh path/to/brewhaven}
HERE=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

. "$HERE/common.sh"
begin_test frame Xvfb xdotool xwd xprop openbox
start_display 2560x1440x24
start_window_manager

# A player who has accepted the terms: the launch goes straight to the main menu.
printf 'set bool app_installed true\n' >"$tmp/installed.txt"
"$BIN" --headless --script "$tmp/installed.txt" --data-dir "$tmp/data" >/dev/null 2>&1 ||
    fail "could not prepare the saved game"

# Starts the game with ARGS..., its log in log.txt and its session in record.txt.
start_game() {
    : >"$tmp/log.txt"
    "$BIN" "$@" --log-input --data-dir "$tmp/data" --log "$tmp/log.txt" \
        --record "$tmp/record.txt" >"$tmp/stdout.txt" 2>&1 &
    app_pid=$!
    mark=0
}
logged() { grep -qx "$1" "$tmp/log.txt" 2>/dev/null; }
wait_for_line() {  # LINE
    until_true logged "$1" || fail "never logged '$1'"
}
# The log lines since the last mark_log match the extended regex RE.
logged_since() { tail -n +$((mark + 1)) "$tmp/log.txt" | grep -Eq "$1"; }
mark_log() { mark=$(wc -l <"$tmp/log.txt"); }
# The frames the game has played so far, read from its recording: a `frames N`
# line runs N frames, a touch phase or the back key one.
played() {
    awk '/^frames /{n+=$2} /^(down|move|up|cancel) /||/^back$/{n++} END{print n+0}' \
        "$tmp/record.txt" 2>/dev/null || echo 0
}
played_at_least() { [ "$(played)" -ge "$1" ]; }
wait_played() {  # SECONDS: until the game's own clock has run that much further
    local want=$(($(played) + $(awk -v s="$1" 'BEGIN{print int(s * 60 + 0.5)}')))
    until_true played_at_least "$want" || fail "the game did not play $1 s more"
}
backs() { grep -c '^back$' "$tmp/record.txt" 2>/dev/null; }
backs_above() { [ "$(backs)" -gt "$1" ]; }
window_size() {
    xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}
window_size_is() { [ "$(window_size)" = "$1" ]; }
click_design() {  # FRAME_W FRAME_H X Y [KEEP_W KEEP_H]: clicks where the design point shows now
    read -r ww wh <<<"$(window_size)"
    read -r px py <<<"$("$PY" "$HERE/frame_check.py" point "$ww" "$wh" "$@")"
    xdotool mousemove --window "$window" "$px" "$py" click 1
}
check_strip() {  # FRAME_W FRAME_H WHAT
    xwd -silent -id "$window" >"$tmp/shot.xwd" || fail "cannot capture the window"
    "$PY" "$HERE/frame_check.py" strip "$tmp/shot.xwd" "$1" "$2" || fail "$3"
}
check_edges() {  # WHAT: the capture check_strip took has no black band along an edge
    "$PY" "$HERE/frame_check.py" edges "$tmp/shot.xwd" || fail "$1"
}
# Resizes the window to W x H and waits until the game has drawn it in that shape.
resizes() { grep -c "^resize $1 $2\$" "$tmp/record.txt" 2>/dev/null; }
resizes_above() { [ "$(resizes "$1" "$2")" -gt "$3" ]; }
resize_to() {  # W H
    local before
    before=$(resizes "$1" "$2")
    xdotool windowsize "$window" "$1" "$2"
    until_true window_size_is "$1 $2" || fail "the window did not resize to $1 x $2: $(window_size)"
    until_true resizes_above "$1" "$2" "$before" || fail "the game never took $1 x $2"
    wait_played 0.5
}
# Clicks the pause tab, which hangs from the top edge with its sign at design
# (226, 305) in a level laid out at 4:3, and waits for the click to reach it.
click_pause() {  # FRAME_W FRAME_H
    mark_log
    click_design "$1" "$2" 226 305 480 320
    until_true logged_since "^touch began 22[5-7] 30[4-6]$" ||
        fail "the click on the pause button did not reach it at $1 x $2"
    until_true logged_since "^touch ended " || fail "the click on the pause button never ended"
    wait_played 0.5
}
brightness() {  # FRAME_W FRAME_H: of the middle of the window
    xwd -silent -id "$window" >"$tmp/shot.xwd" || fail "cannot capture the window"
    "$PY" "$HERE/frame_check.py" mean "$tmp/shot.xwd" "$1" "$2"
}
# Presses Escape and waits until the game has taken it and drawn half a second more.
press_escape() {
    local before
    before=$(backs)
    xdotool key --window "$window" Escape
    until_true backs_above "$before" || fail "the game never took the Escape key"
    wait_played 0.5
}

# Launches a WxH window, plays into a cafe level and leaves window set.
launch_level() {  # W H FRAME_W FRAME_H
    start_game --window "$1" "$2"
    find_window "$tmp/log.txt"
    if [ "$1 $2" != "$3 $4" ]; then
        grep -q "^window: $1 x $2 shows a $3 x $4 frame" "$tmp/log.txt" ||
            fail "a $1 x $2 window does not show a $3 x $4 frame"
    fi
    wait_for_line "scene MainMenuScreen"
    wait_played 2.5 # the menu buttons come two seconds after the title
    click_design "$3" "$4" 240 239 # start
    wait_for_line "scene DifficultySelect"
    wait_played 2 # the chalkboard and its buttons
    click_design "$3" "$4" 240 238 # normal
    wait_for_line "scene GameplayScene"
    wait_played 1
}
quit_game() {
    kill "$app_pid"
    wait "$app_pid"
    code=$?
    app_pid=""
    [ "$code" -eq 0 ] || fail "exit code $code"
}

launch_level 800 600 800 600
check_strip 800 600 "an 800 x 600 launch does not show the whole top strip"
# F11 fills the screen, and the level follows it; F11 again brings the window back at
# its size with the whole level in it, not the screen's picture in a corner.
xdotool key --window "$window" F11
wait_for_line "window: full screen"
until_true window_size_is "2560 1440" || fail "F11 did not fill the screen: $(window_size)"
until_true grep -q "^resize 2560 1440$" "$tmp/record.txt" || fail "the game never took the screen's size"
wait_played 0.5
check_strip 2560 1440 "full screen does not show the whole top strip"
check_edges "full screen leaves a black band"
xdotool key --window "$window" F11
wait_for_line "window: windowed"
until_true window_size_is "800 600" || fail "the window did not come back at 800 x 600: $(window_size)"
until_true grep -q "^resize 800 600$" "$tmp/record.txt" || fail "the game never took 800 x 600 again"
wait_played 0.5
check_strip 800 600 "after full screen and back the top strip is not whole"
# A running 4:3 level resized to 21:9 shows all of itself edge to edge, and its pause
# button takes a click there.
resize_to 2520 1080
check_strip 2520 1080 "after resizing to 2520 x 1080 the top strip is not whole"
check_edges "a 4:3 level resized to 21:9 leaves a black band"
playing=$(brightness 2520 1080)
click_pause 2520 1080
paused=$(brightness 2520 1080)
[ "$paused" -lt $((playing - 15)) ] || fail "the click on the pause button did not pause ($playing -> $paused)"
# And back to 4:3, then 16:9, where Escape resumes and pauses it.
resize_to 800 600
check_strip 800 600 "after resizing back to 800 x 600 the top strip is not whole"
check_edges "a level resized back to 4:3 leaves a black band"
resize_to 1280 720
check_strip 1280 720 "after resizing to 1280 x 720 the top strip is not whole"
paused=$(brightness 1280 720)
press_escape
playing=$(brightness 1280 720)
[ "$playing" -gt $((paused + 15)) ] || fail "Escape did not resume the paused level ($paused -> $playing)"
press_escape
again=$(brightness 1280 720)
[ "$again" -lt $((playing - 15)) ] || fail "Escape did not pause the level ($playing -> $again)"
xdotool key --window "$window" m
wait_for_line "sound: muted"
quit_game

# The next launch opens at the last window size, still muted.
start_game
find_window "$tmp/log.txt"
[ "$(window_size)" = "1280 720" ] || fail "the window did not keep its size: $(window_size)"
grep -q "^sound: muted" "$tmp/log.txt" || fail "the game forgot it was muted"
xdotool key --window "$window" m
wait_for_line "sound: on"
quit_game

launch_level 2560 1080 2560 1080
check_strip 2560 1080 "a 2560 x 1080 launch does not show the whole top strip"
quit_game

# With no window manager nothing carries F11 out: the window itself covers the screen,
# the level follows, and clicks land on what is drawn; F11 again puts it back.
kill "$wm_pid"
wait "$wm_pid" 2>/dev/null
wm_pid=""
launch_level 800 600 800 600
xdotool key --window "$window" F11
wait_for_line "window: full screen"
until_true window_size_is "2560 1440" || fail "F11 without a window manager did not fill the screen: $(window_size)"
until_true grep -q "^resize 2560 1440$" "$tmp/record.txt" || fail "the game never took the screen's size"
wait_played 0.5
check_strip 2560 1440 "full screen without a window manager does not show the whole top strip"
check_edges "full screen without a window manager leaves a black band"
playing=$(brightness 2560 1440)
click_pause 2560 1440
paused=$(brightness 2560 1440)
[ "$paused" -lt $((playing - 15)) ] || fail "without a window manager the pause click did not pause ($playing -> $paused)"
xdotool key --window "$window" F11
wait_for_line "window: windowed"
until_true window_size_is "800 600" || fail "the window did not come back at 800 x 600: $(window_size)"
wait_played 0.5
check_strip 800 600 "F11 on and off without a window manager does not show the whole top strip"
quit_game
# --fullscreen goes the same way from the start: the menu fills the screen and a click
# on its start button acts.
start_game --fullscreen
find_window "$tmp/log.txt"
until_true window_size_is "2560 1440" || fail "--fullscreen without a window manager did not fill the screen: $(window_size)"
wait_for_line "scene MainMenuScreen"
wait_played 2.5 # the menu buttons come two seconds after the title
xwd -silent -id "$window" >"$tmp/shot.xwd" || fail "cannot capture the window"
check_edges "--fullscreen without a window manager leaves a black band"
click_design 2560 1440 240 239 # start
wait_for_line "scene DifficultySelect"
quit_game
echo "PASS: 4:3 and 21:9 launches show the whole top strip edge to edge; a 4:3 level resized to 21:9 and back and through F11 (with and without a window manager) fills the window and takes its pause click; --fullscreen without one fills the screen and takes a click; Escape, M and the kept window size work"
