#!/bin/sh
# The desktop game takes the packs of its data folder's packs/ at start: a
# pack that adds a condition puts its button on the home screen (dark text
# pixels where the button lands, none without the pack), and a bad pack beside
# it is left out with its lines while the game plays on.
#   check_packs_folder.sh GAME SETTLE_SCRIPT FIXTURE_ASSETS WORK_DIR
set -eu
game=$1 settle=$2 fixture=$3 work=$4

rm -rf "$work"
packs="$work/home/.local/share/pediachir/packs"
mkdir -p "$packs" "$work/bare/.local/share"
fail() { echo "check_packs_folder: $*"; exit 1; }

python3 "$(dirname "$0")/make_sample_packs.py" "$fixture" "$packs/ajout.zip" "$packs/mauvais.zip"

# Home: the folder whose data dir holds the packs; then one without any.
shoot() {
    HOME=$1 XDG_DATA_HOME="" xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --scene Accueil --windowed \
        --script "$settle" --screenshot "$2" --settings "$work/settings-$(basename "$2").json" 2>"$2.log" || {
        cat "$2.log"; fail "the game failed"; }
}
shoot "$work/home" "$work/with-packs.png"
shoot "$work/bare" "$work/without.png"

grep -qF "$packs/ajout.zip : paquet « Torsion de l'ovaire » de IFSI (2026-03-14) pris" "$work/with-packs.png.log" || {
    cat "$work/with-packs.png.log"; fail "the good pack was not taken"; }
grep -qF "$packs/mauvais.zip : assets/scenes/jeu.js : fichier « .js » refusé" "$work/with-packs.png.log" || {
    cat "$work/with-packs.png.log"; fail "the bad pack's line is missing"; }
grep -qF "$packs/mauvais.zip : paquet refusé (1 problème) : rien n'en est pris" "$work/with-packs.png.log" || fail "no refusal line"

# The eighth button makes a fourth row in the second column on the home
# screen: its label, under the three buttons that column holds for seven.
dark() { convert "$1" -crop 170x40+830+551 +repage -colorspace Gray -threshold 45% -negate -format '%[fx:round(mean*w*h)]' info:; }
with=$(dark "$work/with-packs.png") without=$(dark "$work/without.png")
[ "$with" -ge 150 ] && [ "$without" -lt 20 ] || fail "the added condition's button: $with dark pixels with the pack, $without without"
echo "the pack's button: $with dark pixels with the pack, $without without"
