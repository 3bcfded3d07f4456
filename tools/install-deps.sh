#!/bin/sh
# Installs, from Debian's packages, what building and testing the game needs.
# Idempotent: packages already present are skipped. Usage: tools/install-deps.sh [desktop|tests|web|deb]...
set -eu

packages="cmake ninja-build g++ pkg-config nlohmann-json3-dev zlib1g-dev librsvg2-bin fonts-sil-andika"
for part in "$@"; do
  case "$part" in
    desktop) packages="$packages libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libspeechd-dev" ;;
    tests)   packages="$packages googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth xdotool imagemagick dpkg-dev devscripts lintian libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libspeechd-dev speech-dispatcher" ;;
    web)     packages="$packages emscripten chromium python3 python3-fonttools python3-brotli brotli lame zip libxml2-utils imagemagick"
             # The machine may carry its own Node.js (with npm); only a bare one needs Debian's.
             command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm" ;;
    deb)     packages="$packages dpkg-dev" ;;
    *) echo "install-deps: unknown part « $part » (desktop, tests, web or deb)" >&2; exit 2 ;;
  esac
done

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "==> Paquets Debian : tout est déjà installé."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "==> Installation des paquets Debian :$missing"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
