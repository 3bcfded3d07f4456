#!/bin/sh
# The engine's and the simulator's tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer (Debian's clang) in build-sanitize/, then a short
# random play and short runs of the fuzz targets in the same build.
#   tools/sanitize.sh [FUZZ_SECONDS [MONKEY_SECONDS]]   everything, one stage after the other
# One stage alone (ctest runs them as tests of their own, side by side):
#   tools/sanitize.sh build
#   tools/sanitize.sh tests [GTEST_OPTION...]   (GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX pick a share)
#   tools/sanitize.sh monkey SECONDS
#   tools/sanitize.sh fuzz TARGET SECONDS
set -eu
cd "$(dirname "$0")/.."
build=build-sanitize

# Any report fails the run: none of the libraries linked here needs a suppression.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

compile() {
    echo "==> Compilation avec les sanitizers ($build/)"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
        -DCMAKE_CXX_COMPILER=clang++ -DPEDIACHIR_SANITIZE=ON -DPEDIACHIR_DESKTOP=OFF -DPEDIACHIR_BENCH=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" --target pediachir_tests pediachir-sim pediachir_monkey \
        pediachir_fuzz_scene_loader pediachir_fuzz_settings pediachir_fuzz_play pediachir_fuzz_scene_play pediachir_fuzz_pack_reader \
        pediachir_sounds
}

# The web and desktop tests have their own builds; these are the engine's and the simulator's.
unit_tests() {
    echo "==> Tests du moteur et du simulateur"
    "$build/tests/pediachir_tests" --gtest_brief=1 "$@"
}

random_play() {
    echo "==> Jeu au hasard ($1 s)"
    "$build/tests/monkey/pediachir_monkey" --seed 2 --seconds "$1"
}

case ${1:-} in
build) compile ;;
tests) shift; unit_tests "$@" ;;
monkey) random_play "$2" ;;
fuzz) fuzz/run.sh "$build" "$3" "$2" ;;
*)
    fuzz_seconds=${1:-20}
    monkey_seconds=${2:-20}
    compile
    unit_tests
    random_play "$monkey_seconds"
    echo "==> Fuzzing ($fuzz_seconds s par cible)"
    fuzz/run.sh "$build" "$fuzz_seconds" ;;
esac
