#!/bin/sh
# Builds the web game into one static folder, build-web/site/: the page and
# its scripts, pediachir.js + pediachir.wasm, the assets, the web font cut to
# the characters the game shows, the sounds as small MP3s, the install icons,
# brotli and gzip copies for servers that send them, and the list of files
# that the load screen and the offline cache use. Any static web server can
# host that folder. The same sources always give the same files.
#
# Usage: tools/web-build.sh            (from anywhere)
# Env:   PEDIACHIR_NATIVE_ASSETS=DIR   a native build whose assets/ to reuse
#        (default build-native-assets, configured and built when missing)
#        PEDIACHIR_WEB_BUILD=DIR       the build folder, whose site/ this writes (default build-web)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
web_build="${PEDIACHIR_WEB_BUILD:-$root/build-web}"
site="$web_build/site"
native="${PEDIACHIR_NATIVE_ASSETS:-$root/build-native-assets}"
andika=/usr/share/fonts/truetype/andika
export NODE_PATH=/usr/share/nodejs

fail() { echo "web-build: $*" >&2; exit 1; }
for tool in emcmake em++ ninja cmake rsvg-convert python3 lame brotli gzip; do
  command -v "$tool" >/dev/null 2>&1 || fail "outil « $tool » introuvable (tools/install-deps.sh web)"
done
[ -f "$andika/Andika-Regular.ttf" ] || fail "police Andika introuvable dans $andika (paquet fonts-sil-andika)"
# Debian's fontTools (python3-fonttools, python3-brotli for WOFF2), whatever python3 comes first.
/usr/bin/python3 -c "import fontTools.subset, brotli" 2>/dev/null || fail "fontTools introuvable (paquets python3-fonttools python3-brotli)"

# The sound generator runs natively only, so the assets come from a native
# build; so does the simulator, which draws the home screen's first frame.
echo "==> Ressources du jeu et simulateur (build natif : $native)"
if [ ! -f "$native/build.ninja" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DPEDIACHIR_DESKTOP=OFF -DPEDIACHIR_TESTS=OFF -DPEDIACHIR_BENCH=OFF >/dev/null
fi
cmake --build "$native" -j2 --target pediachir_assets pediachir_sounds pediachir-sim

echo "==> Module WebAssembly ($web_build)"
if [ ! -f "$web_build/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -Dnlohmann_json_DIR="$root/src/frontends/web/cmake" >/dev/null
fi
ninja -C "$web_build" -j2 pediachir-web pediachir-content-web

echo "==> Site ($site)"
find "$site" -mindepth 1 -maxdepth 1 ! -name pediachir.js ! -name pediachir.wasm ! -name content.js ! -name content.wasm \
  -exec rm -rf {} +
cp -R "$root/web/." "$site/"
rm "$site/README.md"
cp -R "$native/assets" "$site/assets"
# The desktop's TrueType files are not needed in a browser: WOFF2 cut to our characters are.
rm -f "$site/assets/fonts/"*.ttf
/usr/bin/python3 "$root/tools/web/subset_fonts.py" "$root" "$site/assets/fonts" \
  "$andika/Andika-Regular.ttf" "$andika/Andika-Bold.ttf"
# The content check (content.wasm) measures labels in the same cut fonts, as TrueType.
mkdir -p "$site/content-fonts"
/usr/bin/python3 "$root/tools/web/subset_fonts.py" --ttf "$root" "$site/content-fonts" \
  "$andika/Andika-Regular.ttf" "$andika/Andika-Bold.ttf"
# The summary sheets go as they are drawn, in SVG: the page draws them sharp
# at the screen's density, their texts in the web font (js/text_picture.js).
rm -rf "$site/assets/sprites/Résumer"
mkdir -p "$site/assets/sprites/Résumer"
cp "$root/assets/summaries/"*.svg "$site/assets/sprites/Résumer/"
# The sounds are short mono effects: MP3 at 40 kbit/s, which every browser decodes.
for sound in "$site/assets/sounds/"*.wav; do
  lame --quiet --noreplaygain -m m -b 40 "$sound" "${sound%.wav}.mp3"
  rm "$sound"
done
for size in 192 512; do
  rsvg-convert -w $size -h $size -o "$site/icons/icon-$size.png" "$root/web/icons/icon.svg"
done

# The scene files, texts and vector pictures travel as two files: what the
# first frame needs (game-files.json) and the other scenes' pictures
# (game-pictures.json), not as a hundred requests.
python3 "$root/tools/web/bundle_game_files.py" "$site"

# The home screen's first frame on a first visit, as the game's draw list
# once the scene has started, before any time has passed, then as one SVG
# picture that the page shows before anything else has arrived (js/first_screen.js).
"$native/src/pediachir-sim" --first-visit --trace /dev/null --draw-list "$web_build/first-screen.json"
/usr/bin/python3 "$root/tools/web/first_screen_svg.py" "$web_build/first-screen.json" "$site/game-files.json" \
  "$site" "$andika/Andika-Regular.ttf" "$andika/Andika-Bold.ttf"

# The packs the site's administrator lays over the game: none until they list
# some here (packs/index.json: {"packs": ["x.zip", …]}, the zips beside it).
# Theirs, not the game's: left out of the file list and of the compressed copies.
mkdir -p "$site/packs"
printf '{"packs": []}\n' > "$site/packs/index.json"

# The list of files with their sizes and digests and a version of the whole,
# for the load screen's progress and for the offline cache.
python3 "$root/tools/web/site_files.py" "$site"

# Compressed copies beside each text-like file, for servers that send them as
# they are (tools/web-serve.sh, nginx's gzip_static / brotli_static).
find "$site" -path "$site/packs" -prune -o -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' -o -name '*.json' -o -name '*.wasm' \
  -o -name '*.svg' -o -name '*.webmanifest' -o -name '*.txt' \) -print | while read -r file; do
  brotli -f -q 11 -o "$file.br" "$file"
  gzip -9 -n -c "$file" > "$file.gz"
done
