// Scene files are parsed once while their text stays the same: a file
// rewritten at once, to the same size (so often the same date to the
// millisecond), is read afresh, and one that turns bad is said bad.
#include "engine/component_registry.hpp"
#include "engine/scene_loader.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pediachir {
namespace {

namespace fs = std::filesystem;

TEST(ParsedSceneFiles, ARewrittenFileIsReadAgainWhateverItsDateAndSize) {
    const fs::path root = fs::temp_directory_path() / ("pediachir-parsed-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    const auto write = [&](const std::string& text) { std::ofstream(root / "scenes" / "A.json") << text; };
    const auto first_object = [&](const SceneLoader& loader) -> std::string {
        auto prepared = loader.prepare("A");
        if (auto* error = std::get_if<SceneFileError>(&prepared)) return "erreur : " + error->message;
        Scene scene;
        loader.build(*std::get<std::shared_ptr<ScenePlan>>(prepared), scene);
        return scene.get(scene.roots().front())->name;
    };
    const ComponentRegistry registry;
    const SceneLoader loader(root, registry);
    write(R"({"scene": "A", "objects": [{"name": "Un"}]})");
    EXPECT_EQ(first_object(loader), "Un");
    EXPECT_EQ(first_object(loader), "Un");
    write(R"({"scene": "A", "objects": [{"name": "Du"}]})");
    EXPECT_EQ(first_object(loader), "Du");
    write(R"({"scene": "A", "objects": [{"name": "Du"}]]})");
    EXPECT_EQ(first_object(loader).rfind("erreur", 0), 0u);
    fs::remove_all(root);
}

} // namespace
} // namespace pediachir
