// The whole appendicitis quiz played right in the simulator, as a multiple of real time.
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

using namespace pediachir;

namespace {

std::vector<ScriptLine> quiz_script(double pad_to_seconds) {
    std::ifstream in(std::filesystem::path(PEDIACHIR_SCRIPTS) / "appendicectomie_juste.txt");
    auto lines = parse_script(in);
    double length = 0;
    for (const auto& l : lines) length += l.kind == ScriptLine::Kind::Wait ? l.seconds : 0;
    if (pad_to_seconds > length) {
        std::istringstream pad("wait " + std::to_string(pad_to_seconds - length));
        lines.push_back(parse_script(pad).front());
    }
    return lines;
}

// arg 0: the quiz as it is; arg 60: the same, then idle on its summary up to one minute of play.
void BM_AppendicectomieQuizRight(benchmark::State& state) {
    const auto lines = quiz_script(static_cast<double>(state.range(0)));
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        std::ostringstream trace;
        Simulator::Options options;
        options.assets = PEDIACHIR_ASSETS;
        const auto begin = std::chrono::steady_clock::now();
        Simulator sim(options, trace);
        sim.preset("Volume", 1);
        if (sim.start("AppendicectomieAccueil")) {
            state.SkipWithError("scène AppendicectomieAccueil illisible");
            return;
        }
        sim.play(lines);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulated += sim.game().time();
        if (sim.settings().get("AppendicectomieScore") != 4) state.SkipWithError("la partie n'a pas fini à 4");
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = simulated / wall;
}
BENCHMARK(BM_AppendicectomieQuizRight)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
