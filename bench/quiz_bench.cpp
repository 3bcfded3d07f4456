// The whole appendicitis quiz played right in the simulator, as a multiple of real time.
#include "platform/headless/simulator.hpp"
#include "platform/script.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

using namespace pediachir;

namespace {

void BM_AppendicectomieQuizRight(benchmark::State& state) {
    std::ifstream in(std::filesystem::path(PEDIACHIR_SCRIPTS) / "appendicectomie_juste.txt");
    const auto lines = parse_script(in);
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
BENCHMARK(BM_AppendicectomieQuizRight)->Unit(benchmark::kMillisecond);

} // namespace
