// Loading a scene against its number of objects, each with a component that
// refers to another object by name: each tenfold more objects should cost
// about ten times more (references resolved by look-up, not by a walk).
#include "engine/component_registry.hpp"
#include "engine/scene_loader.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

using namespace pediachir;

namespace {

class Pointer final : public ComponentBase<Pointer> {
public:
    std::string_view class_name() const override { return "Pointeur"; }
    void fields(FieldVisitor& v) override { v.field("cible", Access::Scene, RefKind::Object, target); }
    ObjectRef target;
};

// A scene of `count` objects under a few parents, each pointing at the next.
std::filesystem::path write_scene(std::int64_t count) {
    const auto root = std::filesystem::temp_directory_path() / ("pediachir-bench-refs-" + std::to_string(count));
    std::filesystem::create_directories(root / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (std::int64_t group = 0; group < 10; ++group) {
        nlohmann::json children = nlohmann::json::array();
        for (std::int64_t i = group; i < count; i += 10)
            children.push_back({{"name", "Objet" + std::to_string(i)},
                                {"components",
                                 {{{"class", "Pointeur"}, {"fields", {{"cible", "Objet" + std::to_string((i + 1) % count)}}}}}}});
        objects.push_back({{"name", "Groupe" + std::to_string(group)}, {"children", children}});
    }
    std::ofstream(root / "scenes" / "Refs.json") << nlohmann::json{{"scene", "Refs"}, {"objects", objects}}.dump();
    return root;
}

void BM_LoadSceneWithReferences(benchmark::State& state) {
    const auto root = write_scene(state.range(0));
    ComponentRegistry registry;
    registry.add<Pointer>("Pointeur");
    const SceneLoader loader(root, registry);
    for (auto _ : state) {
        auto plan = loader.prepare("Refs");
        if (!std::holds_alternative<std::shared_ptr<ScenePlan>>(plan)) {
            state.SkipWithError(std::get<SceneFileError>(plan).describe().c_str());
            break;
        }
        benchmark::DoNotOptimize(plan);
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneWithReferences)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
