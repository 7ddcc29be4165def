#!/bin/sh
# Builds the browser version and serves it on this machine as a static host
# would (compressed files, MIME types and caching: see docs/hosting.md); open the
# printed address in a browser. Ctrl-C stops the server.
# Usage: scripts/web.sh [PORT]   (default 8080)
set -eu
cd "$(dirname "$0")/.."
PORT="${1:-8080}"
# The port is tried before the build, which takes minutes: a busy or bad one is
# refused at once, in one line.
case "$PORT" in
'' | *[!0-9]* | ??????*) PORT_OK=no ;;
*) PORT_OK=$([ "$PORT" -ge 1 ] && [ "$PORT" -le 65535 ] && echo yes || echo no) ;;
esac
if [ "$PORT_OK" = no ]; then
    echo "scripts/web.sh: the port is a number from 1 to 65535, not \"$PORT\"" >&2
    exit 2
fi
if ! why=$(python3 -c '
import socket, sys
s = socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError as e:
    print(e.strerror)
    sys.exit(1)
' "$PORT"); then
    echo "scripts/web.sh: port $PORT on 127.0.0.1 cannot be served on ($why); name another: scripts/web.sh PORT" >&2
    exit 2
fi
scripts/web-build.sh
exec node platform/web/serve.mjs build-web/web "$PORT"
