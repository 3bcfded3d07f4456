#!/bin/sh
# The desktop game starts and plays where a home folder or a font is missing:
# each case must end with status 0, its screenshot taken, and the one line
# that says what is missing.
#   check_starts_anywhere.sh GAME ASSETS SCRIPT WORK_DIR
set -u
game=$1 assets=$2 script=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
status=0

# A copy of the assets without the game's fonts: the system's stand in.
cp -r "$assets" "$work/assets"
rm -f "$work/assets/fonts/"*.ttf
# A home "folder" that is a file: nothing can be created under it.
: >"$work/home-file"

case_run() {
    name=$1 expected=$2
    shift 2
    shot="$work/$name.png"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@" --windowed --script "$script" --screenshot "$shot" \
        >"$work/$name.out" 2>"$work/$name.log"
    got=$?
    if [ "$got" -ne 0 ] || [ ! -s "$shot" ]; then
        echo "$name: status $got, screenshot $( [ -s "$shot" ] && echo taken || echo missing ):"
        cat "$work/$name.log"
        status=1
    elif [ "$(grep -c -- "$expected" "$work/$name.log")" -ne 1 ]; then
        echo "$name: the line « $expected » is not said once:"
        cat "$work/$name.log"
        status=1
    fi
}

case_run no-home "scores et volume ne seront pas gardés" env -u HOME -u XDG_DATA_HOME -u XDG_STATE_HOME "$game" --scene Accueil
case_run home-is-a-file "scores et volume ne seront pas gardés" env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$work/home-file" "$game" --scene Accueil
case_run no-font "repli sur /usr/share/fonts/truetype/" "$game" --assets "$work/assets" --scene Accueil --settings "$work/s.json"
exit $status
