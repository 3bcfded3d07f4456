// Frame cost and simulator speed.
#include "frontends/headless/simulator.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

using namespace pediachir;

namespace {

// A component that keeps one timed sequence waiting at all times.
class Waiter final : public ComponentBase<Waiter> {
public:
    std::string_view class_name() const override { return "Waiter"; }
    void start() override { Loop(); }
    // Never returns: once the half second is up it waits again, so at 60 frames a second it wakes
    // about once in 30 frames.
    Sequence Loop() {
        for (;;) co_await Wait{0.5};
    }
};

class NullLog final : public Log {
public:
    void write(const std::string&) override {}
};
class NullPlatform final : public PlatformServices {
public:
    void play_sound(const std::string&, float, std::string_view) override {}
    void set_display_mode(DisplayMode) override {}
    void quit() override {}
    void evaluate_script(const std::string&) override {}
};

// One frame of a scene with 200 objects, 20 waiting sequences and a repeating timer.
void BM_Frame200Objects(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "pediachir_bench_assets";
    std::filesystem::create_directories(dir / "scenes");
    {
        // The stream lives in its own block so that the file is flushed and closed before
        // load_scene_now reads it.
        std::ofstream scene(dir / "scenes" / "Bench.json");
        scene << R"({"objects": [)";
        // Twenty columns by ten rows, 60 apart, so that 50-wide objects never overlap: object 0
        // sits at (-600, -300), object 199 at (540, 240).
        for (int i = 0; i < 200; ++i) {
            if (i) scene << ",";
            scene << R"({"name": "O)" << i << R"(", "position": [)" << (i % 20) * 60 - 600 << "," << (i / 20) * 60 - 300
                  << R"(], "size": [50, 50], "collider": {}, "sprite": "Ui/Bouton")";
            if (i < 20) scene << R"(, "components": [{"class": "Waiter"}])";
            scene << "}";
        }
        scene << "]}";
    }
    ComponentRegistry registry;
    // The name must match the class written in the scene file.
    registry.add<Waiter>("Waiter");
    SceneLoader loader(dir, registry);
    MemorySettingsStore settings;
    NullLog log;
    NullPlatform platform;
    Game game(registry, loader, settings, log, platform);
    if (auto e = game.load_scene_now("Bench")) {
        state.SkipWithError(e->describe().c_str());
        return;
    }
    int ticks = 0;
    game.scheduler().add_repeating(0.6, 0.6, no_object, [&] { ++ticks; });
    InputFrame idle;
    // A fixed step with no input: the 0.6 s timer comes due about once in 36 frames, whatever the
    // machine's speed.
    for (auto _ : state) game.frame(1.0 / 60.0, idle);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Frame200Objects);

} // namespace

// Defines main, so no other file linked into this program may.
BENCHMARK_MAIN();
