#!/bin/sh
# The desktop game refuses bad command lines with one line on the standard
# error: status 2 for a bad option or script, 1 for a scene or settings file
# it cannot open.
#   check_command_line.sh GAME WORK_DIR
set -u
game=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
printf 'press-object\n' >"$work/broken.play"
mkdir -p "$work/scripts.d"
mkfifo "$work/pipe.json"
status=0

expect() {
    want=$1
    shift
    "$game" "$@" >"$work/out.txt" 2>"$work/err.txt"
    got=$?
    # Libraries may add their own notices (a missing XDG_RUNTIME_DIR, say): only the game's lines count.
    lines=$(grep -c '^pediachir' "$work/err.txt")
    if [ "$got" -ne "$want" ] || [ "$lines" -ne 1 ]; then
        echo "pediachir $*: status $got (expected $want), $lines error lines:"
        cat "$work/err.txt"
        status=1
    fi
}

expect 2 --bogus
expect 2 --scene
expect 2 --windowed --fullscreen
expect 2 --script "$work/missing.play" --settings "$work/s.json"
expect 2 --script "$work/broken.play" --settings "$work/s.json"
expect 1 --scene SceneQuiNExistePas --settings "$work/s.json"
expect 1 --assets "$work/nowhere" --settings "$work/s.json"
expect 2 --script "$work/scripts.d" --settings "$work/s.json"
# A script that is no regular file might never end (/dev/zero) or never answer; an empty name is no script.
expect 2 --script "$work/pipe.json" --settings "$work/s.json"
expect 2 --script "" --settings "$work/s.json"
printf 'key Entr\n' >"$work/unknown-key.play"
expect 2 --script "$work/unknown-key.play" --settings "$work/s.json"
# A pack asked for by name that is refused stops the start: its lines, then one of the game's.
printf 'pas un zip' >"$work/mauvais.zip"
expect 1 --pack "$work/mauvais.zip" --settings "$work/s.json"
grep -q "^$work/mauvais.zip : pas un fichier zip" "$work/err.txt" || { echo "--pack: the refused pack's line is missing"; cat "$work/err.txt"; status=1; }
# A named pipe would block the start; a folder must not be renamed aside.
expect 1 --settings "$work/pipe.json"
expect 1 --settings "$work/scripts.d"
[ -p "$work/pipe.json" ] && [ -d "$work/scripts.d" ] || { echo "--settings replaced what it refused"; status=1; }

"$game" --version | grep -q '^pediachir [0-9]' || { echo "--version: no version line"; status=1; }
"$game" --help | grep -q -- '--screenshot' || { echo "--help: options not listed"; status=1; }
"$game" --help | grep -q "XDG_STATE_HOME/pediachir/settings.json" || { echo "--help: the settings' place not said"; status=1; }
HOME=/home/e XDG_DATA_HOME= "$game" --help | grep -qx "Paquets de contenu : /home/e/.local/share/pediachir/packs" ||
    { echo "--help: the packs folder not said"; status=1; }
exit $status
