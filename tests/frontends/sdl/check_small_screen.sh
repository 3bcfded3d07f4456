#!/bin/sh
# On a screen smaller than the game (1280 × 800, a common laptop), the window
# opens at the largest size of the game's proportions that the screen holds:
# the screenshot, the window's own picture, is that size, so no edge is cut off.
#   check_small_screen.sh GAME SETTLE_SCRIPT WORK_DIR
set -eu
game=$1 settle=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
xvfb-run -a -s "-screen 0 1280x800x24" "$game" --scene Accueil --windowed --script "$settle" \
    --screenshot "$work/shot.png" --settings "$work/settings.json" 2>"$work/log.txt" || {
    cat "$work/log.txt"; echo "check_small_screen: the game failed"; exit 1; }
size=$(identify -format '%wx%h' "$work/shot.png")
width=${size%x*} height=${size#*x}
[ "$width" -le 1280 ] && [ "$height" -le 760 ] || { echo "check_small_screen: $size does not fit 1280x800"; exit 1; }
# The game's proportions, 1366:768, to within a pixel.
[ $(( (width * 768 - height * 1366) / 1366 )) -ge -1 ] && [ $(( (width * 768 - height * 1366) / 1366 )) -le 1 ] || {
    echo "check_small_screen: $size is not of the game's proportions"; exit 1; }
[ "$width" -ge 1200 ] || { echo "check_small_screen: $size is smaller than needed"; exit 1; }
echo "check_small_screen: $size"
