#!/bin/sh
# Runs the fuzz targets of a sanitizer build: first every saved regression
# input once, then each target for SECONDS from its seeds and its corpus.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET]
# New findings land in BUILD_DIR/fuzz/artifacts/; a crash kept there is
# copied into fuzz/regressions/TARGET/ once it is fixed.
set -eu
build=$1 seconds=$2 only=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
work="$build/fuzz"
mkdir -p "$work/artifacts"

seeds() {
    case $1 in
    scene_loader)
        echo "$repo/assets/scenes" "$repo/assets/scenes/common"
        find "$repo/tests/fixtures" -type d -name scenes ;;
    settings)
        echo "$here/seeds/settings" ;;
    play)
        # One seed per scene of the game: its name, then a few presses, keys and waits.
        mkdir -p "$work/seeds-play"
        for scene in "$repo"/assets/scenes/*.json; do
            name=$(basename "$scene" .json)
            printf '%s\n\000\200\200\002\040\000\001\000\000\001\002\000\002\100\000\000\100\140' "$name" \
                >"$work/seeds-play/$name"
        done
        echo "$work/seeds-play" ;;
    scene_play)
        echo "$repo/assets/scenes" "$repo/assets/scenes/common" ;;
    pack_reader)
        echo "$here/seeds/pack_reader" ;;
    esac
}

for target in scene_loader settings play scene_play pack_reader; do
    [ -z "$only" ] || [ "$only" = "$target" ] || continue
    binary="$build/fuzz/pediachir_fuzz_$target"
    regressions=$(find "$here/regressions/$target" -type f 2>/dev/null | sort)
    if [ -n "$regressions" ]; then
        echo "==> $target : entrées déjà trouvées"
        # shellcheck disable=SC2086
        "$binary" -runs=1 $regressions 2>"$work/$target-regressions.log" ||
            { cat "$work/$target-regressions.log"; exit 1; }
    fi
    corpus="$work/corpus-$target"
    mkdir -p "$corpus"
    echo "==> $target : $seconds s"
    # shellcheck disable=SC2046
    "$binary" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
        "$corpus" $(seeds $target) 2>"$work/$target.log" || { tail -60 "$work/$target.log"; exit 1; }
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)' "$work/$target.log" || true
done
