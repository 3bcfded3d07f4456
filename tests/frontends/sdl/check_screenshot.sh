#!/bin/sh
# Plays a script in the desktop game under a virtual display, then checks the
# screenshot: its size, that it is a real picture and that a label's text is
# drawn (dark pixels inside the label's rectangle).
#   check_screenshot.sh GAME SCENE SCRIPT WORK_DIR LABEL_X LABEL_Y LABEL_W LABEL_H
set -eu
game=$1 scene=$2 script=$3 work=$4
label="$7x$8+$5+$6"

rm -rf "$work"
mkdir -p "$work"
shot="$work/screenshot.png"
xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --scene "$scene" --windowed --script "$script" \
    --screenshot "$shot" --settings "$work/settings.json" 2>"$work/log.txt" || {
    echo "the game failed:"; cat "$work/log.txt"; exit 1; }

fail() { echo "$shot: $1"; exit 1; }
size=$(identify -format '%wx%h' "$shot")
[ "$size" = 1366x768 ] || fail "size $size, 1366x768 expected"
colours=$(identify -format '%k' "$shot")
[ "$colours" -ge 1000 ] || fail "only $colours distinct colours: blank or flat picture"
dark=$(convert "$shot" -crop "$label" +repage -colorspace Gray -threshold 45% -negate -format '%[fx:round(mean*w*h)]' info:)
[ "$dark" -ge 150 ] || fail "only $dark dark pixels in the label $label: its text is missing"
echo "$shot: $size, $colours colours, $dark dark pixels in the label $label"
