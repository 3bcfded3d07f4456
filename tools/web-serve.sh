#!/bin/sh
# Serves the built web game (tools/web-build.sh) on http://127.0.0.1:8080/.
# Usage: tools/web-serve.sh [PORT]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
site="$root/build-web/site"
port="${1:-8080}"
[ -f "$site/index.html" ] || { echo "web-serve: $site/index.html absent : lancez d'abord tools/web-build.sh" >&2; exit 1; }
echo "PédiaChir : http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
