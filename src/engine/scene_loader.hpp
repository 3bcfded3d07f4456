#pragma once

#include "component_registry.hpp"
#include "parsed_files.hpp"
#include "scene.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pediachir {

// A scene file that cannot be used, with where: "assets/scenes/X.json:
// objet « Femme/Bras » : champ « sprite » : ...".
struct SceneFileError {
    std::string file;
    std::string where;  // object path and field, when known
    std::string message;
    [[nodiscard]] std::string describe() const;
};

// A scene file read and checked whole, ready to be built without failing.
struct ScenePlan;

// Reads scene files (assets/scenes/<name>.json) in the format described in
// assets/scenes/README.md, checks them whole, then builds them into a scene.
class SceneLoader {
public:
    SceneLoader(std::filesystem::path assets_root, const ComponentRegistry& registry);
    ~SceneLoader();

    [[nodiscard]] bool exists(const std::string& scene_name) const;
    // Why the scene cannot be loaded by that name, in one line: a name that
    // is not a plain name, no such file, an unreadable scenes folder.
    [[nodiscard]] std::optional<std::string> unavailable(const std::string& scene_name) const;
    [[nodiscard]] std::filesystem::path scene_file(const std::string& scene_name) const;
    [[nodiscard]] const std::filesystem::path& assets_root() const { return root_; }

    // Either a plan that `build` turns into objects, or what is wrong.
    std::variant<std::shared_ptr<ScenePlan>, SceneFileError> prepare(const std::string& scene_name) const;
    // Adds the plan's objects and templates to the scene; returns the roots made.
    std::vector<ObjectId> build(ScenePlan& plan, Scene& into) const;

private:
    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    // Preparing a scene changes nothing a caller sees; it only parses less.
    mutable ParsedFiles parsed_;
};

} // namespace pediachir
