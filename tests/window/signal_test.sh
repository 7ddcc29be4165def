#!/usr/bin/env bash
# Ends the game in a window with each signal a desktop sends to end a program and
# checks that it exits cleanly with its exit save made; and that the graphics
# driver's shader cache goes under HOME, or where XDG_CACHE_HOME says.
set -u
BIN=${1:?usage: signal_test.sh path/to/brewhaven}
HERE=$(cd "$(dirname "$0")" && pwd)

. "$HERE/common.sh"
begin_test signal Xvfb xdotool
start_display 1280x800x24
# Job control, so the game starts with SIGINT and SIGQUIT as a terminal leaves them
# (a script's background commands would otherwise ignore both).
set -m

# Starts the game with HOME and XDG_CACHE_HOME as given, waits for its window, sends
# SIGNAL and checks its exit: code 0 and the window's size saved.
end_with() {  # SIGNAL HOME XDG_CACHE_HOME (empty: unset)
    local sig=$1 home=$2 xdg=$3 data="$tmp/data-$1"
    rm -f "$tmp/log.txt"
    if [ -n "$xdg" ]; then
        env -u MESA_SHADER_CACHE_DIR HOME="$home" XDG_CACHE_HOME="$xdg" \
            "$BIN" --window 800 500 --log-input --data-dir "$data" --log "$tmp/log.txt" >/dev/null 2>&1 &
    else
        env -u MESA_SHADER_CACHE_DIR -u XDG_CACHE_HOME HOME="$home" \
            "$BIN" --window 800 500 --log-input --data-dir "$data" --log "$tmp/log.txt" >/dev/null 2>&1 &
    fi
    app_pid=$!
    find_window "$tmp/log.txt"
    kill -s "$sig" "$app_pid"
    wait "$app_pid"
    local code=$?
    app_pid=""
    [ "$code" -eq 0 ] || fail "SIG$sig: exit code $code"
    local size
    size=$(cat "$data/window-size" 2>/dev/null)
    [ "$size" = "800 500" ] || fail "SIG$sig: the exit save is missing (window size '$size')"
}

mkdir -p "$tmp/home" "$tmp/xdg"
end_with TERM "$tmp/home" "$tmp/xdg"
end_with INT "$tmp/home" "$tmp/xdg"
end_with HUP "$tmp/home" ""
end_with QUIT "$tmp/home" ""

# A driver without a disk cache makes none anywhere; one that has it must follow.
if [ -d "$tmp/xdg/mesa_shader_cache" ]; then
    [ -d "$tmp/home/.cache/mesa_shader_cache" ] ||
        fail "the shader cache did not go under HOME without XDG_CACHE_HOME"
    echo "PASS: each signal saved and exited cleanly; the shader cache follows XDG_CACHE_HOME and HOME"
else
    echo "PASS: each signal saved and exited cleanly (this driver keeps no shader cache)"
fi
