#!/bin/sh
# Builds the Debian package of the desktop game, build-deb/packages/pediachir_<version>_amd64.deb,
# from a release build of its own. Install it with: sudo apt install ./build-deb/packages/pediachir_….deb
# cpack runs the content check (pediachir-sim --check-content) on the assets first: a broken
# sheet, scene or text prints the check's lines and no package is made.
# Content packs given with --pack are checked with the game's data the same
# way, then their files are written into the packaged assets: the installed
# game holds them as its own (a bad pack makes no package, with its lines).
#
# Usage: tools/deb-package.sh [--pack FILE]...   (installs what the build lacks, like tools/play.sh)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-deb"
packs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --pack) [ $# -ge 2 ] || { echo "deb-package: --pack attend un fichier de paquet (zip)" >&2; exit 2; }
            case "$2" in /*) pack=$2 ;; *) pack="$(pwd)/$2" ;; esac
            [ -f "$pack" ] || { echo "deb-package: paquet introuvable : $pack" >&2; exit 2; }
            case "$pack" in *\;*) echo "deb-package: « ; » dans le nom du paquet : le renommer" >&2; exit 2 ;; esac
            packs="${packs:+$packs;}$pack"; shift 2 ;;
    *) echo "deb-package: option inconnue « $1 »" >&2; exit 2 ;;
  esac
done

"$root/tools/install-deps.sh" desktop deb
echo "==> Compilation ($build)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPEDIACHIR_TESTS=OFF -DPEDIACHIR_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "==> Paquet Debian"
cd "$build"
cpack -G DEB -D "CPACK_PEDIACHIR_PACKS=$packs"
