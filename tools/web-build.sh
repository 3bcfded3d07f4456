#!/bin/sh
# Builds the web game into one static folder, build-web/site/: the page and
# its scripts, pediachir.js + pediachir.wasm, the assets, the web font, the
# install icons and the list of files that the load screen and the offline
# cache use. Any static web server can host that folder.
#
# Usage: tools/web-build.sh            (from anywhere)
# Env:   PEDIACHIR_NATIVE_ASSETS=DIR   a native build whose assets/ to reuse
#        (default build-native-assets, configured and built when missing)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
web_build="$root/build-web"
site="$web_build/site"
native="${PEDIACHIR_NATIVE_ASSETS:-$root/build-native-assets}"
andika_web=/usr/share/doc/fonts-sil-andika/web
export NODE_PATH=/usr/share/nodejs

fail() { echo "web-build: $*" >&2; exit 1; }
for tool in emcmake em++ ninja cmake rsvg-convert convert python3; do
  command -v "$tool" >/dev/null 2>&1 || fail "outil « $tool » introuvable (tools/install-deps.sh web)"
done
[ -f "$andika_web/Andika-Regular.woff2" ] || fail "police web Andika introuvable dans $andika_web (paquet fonts-sil-andika)"

# The sound generator runs natively only, so the assets come from a native build.
echo "==> Ressources du jeu (build natif : $native)"
if [ ! -f "$native/build.ninja" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DPEDIACHIR_DESKTOP=OFF -DPEDIACHIR_TESTS=OFF -DPEDIACHIR_BENCH=OFF >/dev/null
fi
cmake --build "$native" -j2 --target pediachir_assets pediachir_sounds

echo "==> Module WebAssembly ($web_build)"
if [ ! -f "$web_build/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -Dnlohmann_json_DIR="$root/src/platform/web/cmake" >/dev/null
fi
ninja -C "$web_build" -j2 pediachir-web

echo "==> Site ($site)"
find "$site" -mindepth 1 -maxdepth 1 ! -name pediachir.js ! -name pediachir.wasm -exec rm -rf {} +
cp -R "$root/web/." "$site/"
rm "$site/README.md"
cp -R "$native/assets" "$site/assets"
# The desktop's TrueType files are not needed in a browser: the WOFF2 ones are.
rm -f "$site/assets/fonts/"*.ttf
cp "$andika_web/Andika-Regular.woff2" "$andika_web/Andika-Bold.woff2" "$site/assets/fonts/"
# The summary sheets are flat drawings with text: 256 colours without
# dithering look the same and weigh a third.
for sheet in "$site/assets/sprites/Résumer/"*.png; do
  convert "$sheet" -dither None -colors 256 "PNG8:$sheet"
done
for size in 192 512; do
  rsvg-convert -w $size -h $size -o "$site/icons/icon-$size.png" "$root/web/icons/icon.svg"
done

# The scene files, texts and vector pictures travel as one file,
# game-files.json ({"assets/…": "text"}), not as a hundred requests. Then the
# list of files with their sizes and a version of the whole, for the load
# screen's progress and for the offline cache.
python3 - "$site" <<'PY'
import hashlib, json, os, sys
site = sys.argv[1]
bundled = {}
for folder, dirs, files in os.walk(os.path.join(site, "assets")):
    dirs.sort()
    for name in sorted(files):
        full = os.path.join(folder, name)
        path = os.path.relpath(full, site).replace(os.sep, "/")
        if name.endswith(".json") or (name.endswith(".svg") and path.startswith("assets/sprites/")):
            with open(full, encoding="utf-8") as f:
                bundled[path] = f.read()
            os.remove(full)
with open(os.path.join(site, "game-files.json"), "w", encoding="utf-8") as out:
    json.dump(bundled, out, ensure_ascii=False, separators=(",", ":"))
for folder, dirs, files in os.walk(os.path.join(site, "assets"), topdown=False):
    if not os.listdir(folder):
        os.rmdir(folder)
listed = []
for folder, dirs, files in os.walk(site):
    dirs.sort()
    for name in sorted(files):
        path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
        if path != "site-files.js":
            listed.append(path)
version = hashlib.sha256()
entries = []
for path in listed:
    with open(os.path.join(site, path), "rb") as f:
        data = f.read()
    version.update(path.encode() + b"\0" + hashlib.sha256(data).digest())
    entries.append([path, len(data)])
with open(os.path.join(site, "site-files.js"), "w", encoding="utf-8") as out:
    out.write("// Written by tools/web-build.sh: every file of the site and its size in bytes.\n")
    out.write("self.SITE_VERSION = %s;\n" % json.dumps(version.hexdigest()[:16]))
    out.write("self.SITE_FILES = %s;\n" % json.dumps(entries, ensure_ascii=False))
print("web-build: %d fichiers, %d octets, version %s" % (len(entries), sum(e[1] for e in entries), version.hexdigest()[:16]))
PY
