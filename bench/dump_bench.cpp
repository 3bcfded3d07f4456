// The simulator's dump against the number of settings keys: each tenfold
// more keys should cost about ten times more (a linear dump).
#include "frontends/headless/simulator.hpp"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

using namespace pediachir;

namespace {

void BM_DumpSettingsKeys(benchmark::State& state) {
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = PEDIACHIR_ASSETS;
    Simulator sim(options, trace);
    if (sim.start("0Initialise")) {
        state.SkipWithError("scène 0Initialise illisible");
        return;
    }
    // Filled after the reset scene has emptied the store.
    for (std::int64_t i = 0; i < state.range(0); ++i) sim.preset("Cle" + std::to_string(1000000 + i), static_cast<std::int32_t>(i));
    for (auto _ : state) {
        trace.str({});
        sim.dump();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpSettingsKeys)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
