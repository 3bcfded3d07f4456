#!/bin/sh
# Builds the Debian package of the desktop game, build-deb/packages/pediachir_<version>_amd64.deb,
# from a release build of its own. Install it with: sudo apt install ./build-deb/packages/pediachir_….deb
# cpack runs the content check (pediachir-sim --check-content) on the assets first: a broken
# sheet, scene or text prints the check's lines and no package is made.
#
# Usage: tools/deb-package.sh   (installs what the build lacks, like tools/play.sh)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-deb"

"$root/tools/install-deps.sh" desktop deb
echo "==> Compilation ($build)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPEDIACHIR_TESTS=OFF -DPEDIACHIR_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "==> Paquet Debian"
cd "$build"
cpack -G DEB
