#!/bin/sh
# The desktop game played from the keyboard under a virtual display: on the
# home screen, Tab then Enter opens the first condition. The window's own
# picture tells: the condition's title (world centre (120, 365), 860 × 34)
# is drawn where the home screen has none.
#   check_keyboard.sh GAME WORK_DIR
set -eu
game=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

cat >"$work/play.sh" <<SCRIPT
#!/bin/sh
set -u
# Dark pixels where the title goes, once the window shows a drawn screen (a
# thousand colours or more, not the black of a window not drawn yet); -1 before.
title_pixels() {
    import -window "\$window" "$work/shot.png" 2>/dev/null || { echo -1; return; }
    [ "\$(identify -format '%k' "$work/shot.png")" -ge 1000 ] || { echo -1; return; }
    convert "$work/shot.png" -crop 860x34+373+2 +repage -colorspace Gray -threshold 45% -negate -format '%[fx:round(mean*w*h)]' info:
}
"$game" --scene Accueil --windowed --settings "$work/settings.json" 2>"$work/log.txt" &
game_pid=\$!
window=\$(timeout 20 xdotool search --sync --name 'diaChir' | head -n 1)
[ -n "\$window" ] || { echo "no game window"; kill \$game_pid; exit 1; }
xdotool windowfocus --sync "\$window"
# The home screen first, settled: no title there.
for attempt in \$(seq 100); do
    before=\$(title_pixels)
    [ "\$before" -ge 0 ] && break
    sleep 0.1
done
xdotool key Tab
xdotool key Return
after=0
for attempt in \$(seq 100); do
    after=\$(title_pixels)
    [ "\$after" -ge 150 ] && break
    sleep 0.1
done
kill \$game_pid
echo "\$before \$after" >"$work/pixels.txt"
SCRIPT
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/play.sh" || { echo "the game failed:"; cat "$work/log.txt"; exit 1; }
read -r before after <"$work/pixels.txt"
[ "$before" -ge 0 ] || { echo "the home screen was never drawn"; exit 1; }
[ "$before" -lt 150 ] || { echo "the home screen already has $before dark pixels where the condition's title goes"; exit 1; }
[ "$after" -ge 150 ] || { echo "after Tab and Enter, only $after dark pixels where the condition's title goes: no condition opened"; cat "$work/log.txt"; exit 1; }
echo "Tab, Enter: the condition's title drawn ($before then $after dark pixels)"
