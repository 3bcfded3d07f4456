#!/bin/sh
# The read-aloud mode through a real speech-dispatcher: a server of this
# test's own (its configuration, socket, logs and home in WORK_DIR, never the
# user's) whose one voice writes each text it is given to a file. The desktop
# game plays the opening of the appendicitis location question with --voice,
# under a virtual display: the question's prompt, as the sheet writes it, is
# what the voice was given. Skipped (77) when speech-dispatcher cannot start
# here, or when the program was built without it.
#   check_read_aloud.sh GAME SHEET SCRIPT WORK_DIR
set -eu
game=$1 sheet=$2 script=$3 work=$4
rm -rf "$work"
mkdir -p "$work/conf/modules" "$work/logs" "$work/home"
fail() { echo "check_read_aloud: $*"; exit 1; }
skip() { echo "check_read_aloud: skipped: $*"; exit 77; }

"$game" --help | grep -q -- '--voice .*speech-dispatcher, ce' || skip "built without speech-dispatcher"
command -v speech-dispatcher >/dev/null || skip "no speech-dispatcher on this machine"
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || skip "no generic output module"

said="$work/said.txt"
cat >"$work/conf/speechd.conf" <<CONF
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
DefaultLanguage "fr"
AudioOutputMethod "libao"
CONF
# Each text on a line of its own; libao's null driver (from the server's own home) plays nothing.
cat >"$work/conf/modules/recorder.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\\\$DATA\\' >> $said"
GenericLanguage "fr" "fr" "utf-8"
GenericDefaultCharset "utf-8"
AddVoice "fr" "MALE1" "fr"
CONF
echo "default_driver=null" >"$work/home/.libao"

socket="$work/speechd.sock"
HOME="$work/home" speech-dispatcher -s -t 60 -c unix_socket -S "$socket" -C "$work/conf" -L "$work/logs" \
    -P "$work/speechd.pid" >"$work/logs/server.txt" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for attempt in $(seq 50); do
    [ -S "$socket" ] && break
    kill -0 $server 2>/dev/null || skip "speech-dispatcher did not start: $(tail -n 3 "$work/logs/"*.log 2>/dev/null | tr '\n' ' ')"
    sleep 0.1
done
[ -S "$socket" ] || skip "speech-dispatcher opened no socket"

SPEECHD_ADDRESS="unix_socket:$socket" xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --scene AppendicectomieAccueil \
    --windowed --voice --script "$script" --screenshot "$work/shot.png" --settings "$work/settings.json" \
    >"$work/out.txt" 2>"$work/err.txt" || { cat "$work/err.txt"; fail "the game failed"; }
! grep -q 'voix haute' "$work/err.txt" || { cat "$work/err.txt"; fail "the game could not reach the voice"; }

prompt=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["consigne de localisation"])' "$sheet")
for attempt in $(seq 50); do
    [ -f "$said" ] && grep -qF -- "$prompt" "$said" && break
    sleep 0.1
done
[ -f "$said" ] || fail "the voice was given nothing"
grep -qF -- "$prompt" "$said" || { cat "$said"; fail "the voice was not given the prompt « $prompt »"; }
echo "check_read_aloud: the voice was given: $(grep -F -- "$prompt" "$said" | head -n 1)"
