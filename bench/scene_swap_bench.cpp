// A scene of 200 to 40,000 objects at the root loaded over one as big, as a
// scene load does: every object of the scene before dropped, the new ones
// moved in; and the same through the scene files (up to their 20,000 objects),
// read and checked too. Each step up in objects should cost as much more: the
// roots are dropped in one pass, not looked for one by one.
#include "engine/component_registry.hpp"
#include "engine/scene_loader.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

using namespace pediachir;

namespace {

std::filesystem::path write_flat_scene(std::int64_t count) {
    const auto root = std::filesystem::temp_directory_path() / ("pediachir-bench-flat-" + std::to_string(count));
    std::filesystem::create_directories(root / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (std::int64_t i = 0; i < count; ++i)
        objects.push_back({{"name", "Objet" + std::to_string(i)}, {"position", {i % 1366, i % 768, 0}}});
    std::ofstream(root / "scenes" / "Plat.json") << nlohmann::json{{"scene", "Plat"}, {"objects", objects}}.dump();
    return root;
}

void BM_LoadSceneOverItself(benchmark::State& state) {
    const auto root = write_flat_scene(state.range(0));
    const ComponentRegistry registry;
    const SceneLoader loader(root, registry);
    Scene scene;
    for (auto _ : state) {
        auto prepared = loader.prepare("Plat");
        auto* plan = std::get_if<std::shared_ptr<ScenePlan>>(&prepared);
        if (!plan) {
            state.SkipWithError(std::get<SceneFileError>(prepared).describe().c_str());
            break;
        }
        benchmark::DoNotOptimize(scene.clear_except_survivors());
        benchmark::DoNotOptimize(loader.build(**plan, scene));
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneOverItself)
    ->Arg(200)->Arg(2000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SwapSceneObjects(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        Scene next;
        for (std::int64_t i = 0; i < state.range(0); ++i) next.create("Objet" + std::to_string(i));
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.clear_except_survivors());
        scene.adopt(std::move(next));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SwapSceneObjects)
    ->Arg(200)->Arg(2000)->Arg(10000)->Arg(20000)->Arg(40000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
