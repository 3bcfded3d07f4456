#!/bin/sh
# Serves the built web game (tools/web-build.sh) on http://127.0.0.1:8080/,
# compressed (brotli or gzip) and with cache headers, as a host should.
# Usage: tools/web-serve.sh [PORT]   (PORT 0: any free port, printed at start)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
site="$root/build-web/site"
port="${1:-8080}"
[ -f "$site/index.html" ] || { echo "web-serve: $site/index.html absent : lancez d'abord tools/web-build.sh" >&2; exit 1; }
exec python3 "$root/tools/web/serve.py" "$site" "$port"
