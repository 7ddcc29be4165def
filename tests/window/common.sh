# Shared by the window tests' shell scripts (sourced from the script's own folder):
# the start every one makes, waiting for a state, the private virtual display and
# the game's window.

window_tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Skips the test when a tool is missing (exit 77, which CTest reports as a skip, not a
# pass); otherwise makes the scratch folder
# $tmp, removed on exit with the game and the display, and sets the game's sound
# and leak checks up for a window run.
begin_test() {  # NAME TOOL...: NAME as in "the NAME test needs ..."
    local name=$1 needs="" i=0 tool
    shift
    for tool; do
        i=$((i + 1))
        if [ "$i" -eq 1 ]; then
            needs=$tool
        elif [ "$i" -eq $# ]; then
            needs="$needs and $tool"
        else
            needs="$needs, $tool"
        fi
    done
    for tool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed; the $name test needs $needs"
            exit 77
        fi
    done

    tmp=$(mktemp -d)
    xvfb_pid=""
    wm_pid=""
    app_pid=""
    trap cleanup EXIT
    export SDL_AUDIODRIVER=dummy
    # In sanitizer builds, leaks inside the system's audio and video libraries are not ours.
    local supp
    supp="$(cd "$window_tests_dir/.." && pwd)/lsan.supp"
    [ -f "$supp" ] && export LSAN_OPTIONS="suppressions=$supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    return 0
}

cleanup() {  # stops the game, the window manager and the display the test started, removes $tmp
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}

fail() {  # MESSAGE...: reports the failure with the game's log so far and exits 1
    echo "FAIL: $*"
    if [ -f "$tmp/log.txt" ]; then
        echo "--- game log"
        cat "$tmp/log.txt"
    fi
    exit 1
}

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

# Starts openbox on the display, so that full screen and the way back are carried out
# as on a desktop (bare Xvfb leaves a window as it is); sets wm_pid.
start_window_manager() {
    openbox --sm-disable >"$tmp/openbox.txt" 2>&1 &
    wm_pid=$!
    until_true window_manager_running || fail "openbox did not start: $(cat "$tmp/openbox.txt")"
}
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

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
