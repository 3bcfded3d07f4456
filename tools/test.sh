#!/bin/sh
# Builds the game and runs every test: engine and scenes in the simulator, the
# desktop game under Xvfb, the web game in headless Chromium.
set -eu
cd "$(dirname "$0")/.."

echo "==> Dépendances"
tools/install-deps.sh desktop tests web
if [ -f tests/frontends/web/package-lock.json ]; then
  echo "==> Modules npm des tests web"
  (cd tests/frontends/web && npm ci --no-audit --no-fund --loglevel=error)
fi

echo "==> Compilation (build/)"
# The tests and benchmarks are switched on by name: tools/play.sh leaves them
# off in the same build folder, and the cache would otherwise keep that.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEDIACHIR_TESTS=ON -DPEDIACHIR_BENCH=ON >/dev/null
cmake --build build -j "$(nproc)"

echo "==> Tests"
cd build
ctest --output-on-failure --no-tests=error -j "$(nproc)"
