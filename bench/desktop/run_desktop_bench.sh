#!/bin/sh
# Desktop figures, all on one virtual display: start-up against a bare SDL2
# window, peak memory over a short quiz, CPU on an idle home screen and on an
# idle quiz screen.
#   run_desktop_bench.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
game="$build/src/frontends/sdl/pediachir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"Volume": 1}\n' >"$work/settings.json"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

"$build/bench/desktop/desktop_startup_bench" "$build/bench/desktop/libdesktop_first_present_probe.so" 15 \
    "$build/bench/desktop/desktop_bare_window" -- \
    "$game" --scene Accueil --windowed --settings "$work/settings.json" 2>/dev/null

/usr/bin/time -f '%M' -o "$work/rss" "$game" --scene Accueil --windowed --settings "$work/settings.json" \
    --script "$here/quiz_walk.play" --screenshot "$work/end.png" 2>/dev/null
echo "peak memory over a home screen and the appendicitis quiz: $(( $(cat "$work/rss") / 1024 )) MB RSS (target <= 150)"

ticks=$(getconf CLK_TCK)
# CPU of the game left alone for 10 s, once its first SETTLE seconds are past.
idle_cpu() {
    settle=$1; shift
    "$game" --windowed --settings "$work/settings.json" "$@" 2>/dev/null &
    pid=$!
    sleep "$settle"
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 10
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait "$pid" || true
    awk -v t="$(( after - before ))" -v hz="$ticks" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }'
}
echo "idle home screen: $(idle_cpu 2 --scene Accueil) % of a core over 10 s (target <= 5)"
echo "idle quiz screen (a check-box question): $(idle_cpu 12 --scene AppendicectomieAccueil --script "$here/idle_quiz.play") % of a core over 10 s"
