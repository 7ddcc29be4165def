#!/bin/sh
# Builds the browser version and serves it on this machine as a static host
# would (compressed files, MIME types and caching: see the README); open the
# printed address in a browser. Ctrl-C stops the server.
# Usage: scripts/web.sh [PORT]   (default 8080)
set -eu
cd "$(dirname "$0")/.."
PORT="${1:-8080}"
scripts/web-build.sh
exec node platform/web/serve.mjs build-web/web "$PORT"
