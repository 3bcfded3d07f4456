#!/bin/sh
# The browser tests of the web game, as one ctest test: builds the site
# (tools/web-build.sh), then runs the Playwright tests in headless Chromium.
# Exits 77 (skipped) when Emscripten or Chromium is missing.
# Env: PEDIACHIR_NATIVE_ASSETS (see tools/web-build.sh), PEDIACHIR_CHROMIUM,
#      PEDIACHIR_WEB_FILES_AT_ONCE and PEDIACHIR_WEB_TEST_TIMES (see run_files.js).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
chromium="${PEDIACHIR_CHROMIUM:-/usr/bin/chromium}"

if ! command -v em++ >/dev/null 2>&1; then echo "web tests skipped: em++ (emscripten) not found"; exit 77; fi
if [ ! -x "$chromium" ]; then echo "web tests skipped: no Chromium at $chromium"; exit 77; fi

"$here/../../../tools/web-build.sh"
cd "$here"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
exec node run_files.js
