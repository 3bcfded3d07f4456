// What keyboard play and the screen reader cost each frame on a quiz screen
// where nothing changes: a question with its check boxes, the focus ring on
// one of them. The game's own frame is left out.
#include "frontends/headless/simulator.hpp"
#include "engine/announcer.hpp"
#include "engine/script.hpp"

#include <benchmark/benchmark.h>

#include <sstream>

using namespace pediachir;

namespace {

// The appendicitis quiz on its first question with check boxes, the focus ring on one of them.
std::optional<std::string> open_check_box_question(Simulator& sim) {
    sim.preset("Volume", 1);
    if (auto error = sim.start("AppendicectomieAccueil")) return error;
    std::istringstream script("wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\n"
                              "press-object Button2\nwait 0.5\nkey Tab\nwait 0.1\n");
    sim.play(parse_script(script));
    return std::nullopt;
}

void BM_AccessibilityFrameAtRest(benchmark::State& state) {
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = PEDIACHIR_ASSETS;
    Simulator sim(options, trace);
    if (auto error = open_check_box_question(sim)) {
        state.SkipWithError(error->c_str());
        return;
    }
    Game& game = sim.game();
    KeyboardPlay& play = sim.keyboard();
    Announcer announcer;
    play.after_frame(game);
    benchmark::DoNotOptimize(announcer.after_frame(game, play));
    for (auto _ : state) {
        play.after_frame(game);
        benchmark::DoNotOptimize(announcer.after_frame(game, play));
    }
}

BENCHMARK(BM_AccessibilityFrameAtRest);

} // namespace
