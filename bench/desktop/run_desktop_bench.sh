#!/bin/sh
# Desktop figures, all on one virtual display: start-up against bare SDL2
# programs (a window; a window showing one full-window picture, with OpenGL
# and with SDL's software renderer), peak memory over a tour of every
# condition against the bare picture program, CPU while a figure breathes,
# CPU on an idle home screen and on an idle quiz screen.
#   run_desktop_bench.sh BUILD_DIR [GAME]   (GAME: another build of the game to measure, with this build's assets)
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$(dirname "$here")")
game="${2:-$build/src/frontends/sdl/pediachir}"
bench="$build/bench/desktop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"Volume": 1}\n' >"$work/settings.json"
# The rasters the game keeps between runs go to the work folder: the first run fills it.
export XDG_CACHE_HOME="$work/cache"
run_game() { "$game" --assets "$build/assets" --windowed --settings "$work/settings.json" "$@"; }

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

# The bare picture is the game's own home screen.
run_game --scene Accueil --screenshot "$work/home.png" 2>/dev/null
"$bench/desktop_startup_bench" "$bench/libdesktop_first_present_probe.so" 21 \
    "$bench/desktop_bare_window" -- "$bench/desktop_bare_picture" "$work/home.png" -- \
    "$bench/desktop_bare_picture" "$work/home.png" software -- \
    "$game" --assets "$build/assets" --scene Accueil --windowed --settings "$work/settings.json" 2>/dev/null

# Every condition from the home screen, each played right to its summary and back.
tour="$work/tour.play"
for entry in Button1:appendicectomie Button2:hernie_inguinale Button3:invagination_intestinale \
    Button4:occlusion_intestinale Button5:stenose_du_pylore Button6:amygdalectomie Button7:adenoidectomie; do
    printf 'wait 1\npress-object %s\nwait 1\n' "${entry%%:*}" >>"$tour"
    grep -v '^dump' "$repo/scripts/${entry#*:}_juste.txt" >>"$tour"
done
/usr/bin/time -f '%M' -o "$work/bare-rss" "$bench/desktop_bare_picture" "$work/home.png"
/usr/bin/time -f '%M' -o "$work/rss" "$game" --assets "$build/assets" --windowed --settings "$work/settings.json" \
    --scene Accueil --script "$tour" --screenshot "$work/end.png" 2>/dev/null
bare=$(( $(cat "$work/bare-rss") / 1024 )) peak=$(( $(cat "$work/rss") / 1024 ))
echo "peak memory over a tour of every condition: $peak MB RSS, the bare picture program $bare MB:" \
    "$(awk -v p="$peak" -v b="$bare" 'BEGIN { printf "%.2f", p / b }')x (target <= 1.2)"

# The adenoidectomy played right, its zoom above all: the gaps between presented frames.
LD_PRELOAD="$bench/libdesktop_present_times_probe.so" PRESENT_TIMES_FILE="$work/presents" \
    "$game" --assets "$build/assets" --windowed --settings "$work/settings.json" \
    --scene AdenoidectomieAccueil --script "$repo/scripts/adenoidectomie_juste.txt" --screenshot "$work/adenoidectomy.png" 2>/dev/null
awk 'NR > 1 { printf "%.3f\n", ($1 - last) / 1e6 } { last = $1 }' "$work/presents" | sort -n |
    awk '{ gap[NR] = $1; if ($1 > 20) slow++ }
         END { printf "adenoidectomy played right: %d frames, %d over 20 ms, p95 %.1f ms, longest %.1f ms\n",
               NR, slow, gap[int(NR * 0.95)], gap[NR] }'

# CPU of the game running for 10 s, once its first SETTLE seconds are past. The
# game is started itself, not through a function, so that $! is the game's process.
cpu_over_10s() {
    settle=$1; shift
    "$game" --assets "$build/assets" --windowed --settings "$work/settings.json" "$@" >/dev/null 2>&1 &
    pid=$!
    ticks=$(getconf CLK_TCK)
    sleep "$settle"
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 10
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait "$pid" || true
    awk -v t="$(( after - before ))" -v hz="$ticks" 'BEGIN { printf "%.1f", 100 * t / hz / 10 }'
}
echo "the figure breathing (appendicitis, 60 fps): $(cpu_over_10s 2 --scene AppendicectomieAccueil) % of a core (target <= 40)"
echo "idle home screen: $(cpu_over_10s 2 --scene Accueil) % of a core over 10 s (target <= 5)"
echo "idle quiz screen (a check-box question): $(cpu_over_10s 12 --scene AppendicectomieAccueil --script "$here/idle_quiz.play") % of a core over 10 s"
