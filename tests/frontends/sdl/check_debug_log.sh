#!/bin/sh
# The lines that follow the play ("Hit Collider: …") reach the standard error
# only with --debug: a learner's terminal shows none of them, and nothing of
# the log reaches the standard output.
#   check_debug_log.sh GAME SCRIPT WORK_DIR
set -eu
game=$1 script=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "check_debug_log: $*"; exit 1; }

play() {
    xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --scene AppendicectomieAccueil --windowed --script "$script" \
        --screenshot "$work/shot.png" --settings "$work/settings.json" "$@" >"$work/out.txt" 2>"$work/err.txt" || {
        cat "$work/err.txt"; fail "the game failed"; }
    [ ! -s "$work/out.txt" ] || { cat "$work/out.txt"; fail "the game wrote on the standard output"; }
}

play
! grep -q 'Hit Collider' "$work/err.txt" || { cat "$work/err.txt"; fail "debug lines without --debug"; }
play --debug
grep -q '^Hit Collider: CestOuClickOk sur l.objet ZoneReponse$' "$work/err.txt" || {
    cat "$work/err.txt"; fail "no debug line with --debug"; }
echo "check_debug_log: debug lines only with --debug"
