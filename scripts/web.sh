#!/bin/sh
# Builds the browser version and serves it on this machine; open the printed
# address in a browser. Ctrl-C stops the server.
# Usage: scripts/web.sh [PORT]   (default 8080)
set -eu
cd "$(dirname "$0")/.."
PORT="${1:-8080}"
scripts/web-build.sh
echo "Brewhaven is served at http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web/web
