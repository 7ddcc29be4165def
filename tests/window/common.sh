# Shared by the window tests' shell scripts (sourced): waiting for a state, the
# private virtual display and the game's window. Expects $tmp (a scratch folder) and a
# fail function that reports and exits.

# Every wait is for a state, never for a stretch of time: a slow or busy machine
# makes a test slower, not wrong. None waits longer than this (seconds).
wait_limit=60

until_true() {  # COMMAND...: runs it every quarter second until it holds; false after wait_limit
    local end=$((SECONDS + wait_limit))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.25
    done
}

# Starts Xvfb on a display number of its own choosing; sets DISPLAY and xvfb_pid.
start_display() {  # SCREEN: WxHxDEPTH
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.txt" &
    xvfb_pid=$!
    until_true test -s "$tmp/display" || fail "Xvfb did not start: $(cat "$tmp/xvfb.txt")"
    export DISPLAY=":$(head -n1 "$tmp/display")"
}

visible_window() {  # sets window to the shown window titled Brewhaven, if there is one
    window=$(xdotool search --onlyvisible --name '^Brewhaven$' 2>/dev/null | head -n1)
    [ -n "$window" ]
}

# Waits for the game's window once the log (LOG) shows it drawing its first scene
# (making the renderer may replace the first window) and leaves window set.
find_window() {  # LOG
    until_true grep -qsx "scene SplashScreen" "$1" || fail "never logged 'scene SplashScreen'"
    until_true visible_window || fail "no window titled Brewhaven"
}
