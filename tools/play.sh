#!/bin/sh
# Builds the desktop game and starts it. Extra arguments go to the game
# (for example: tools/play.sh --scene AppendicectomieAccueil --windowed).
set -eu
cd "$(dirname "$0")/.."

echo "==> Dépendances"
tools/install-deps.sh desktop

echo "==> Compilation (build/)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEDIACHIR_TESTS=OFF -DPEDIACHIR_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target pediachir

echo "==> PédiaChir"
exec build/src/frontends/sdl/pediachir "$@"
