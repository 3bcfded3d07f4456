#pragma once

#include "content_check.hpp"
#include "engine/component_registry.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// A JSON file of the assets folder as the check reads it: its document, or why not.
struct ContentJson {
    std::optional<nlohmann::json> doc;
    std::string fault;  // "ligne 12 : virgule manquante après la valeur de la ligne 11", "fichier introuvable"
};
ContentJson read_content_json(const std::filesystem::path& file);

// What the scene files show, gathered over all of them, so that a text key
// shown by no scene can be told.
struct ShownTexts {
    std::map<std::string, std::set<std::string>> keys;  // texts file ("texts/X.json") → keys shown
    // "@key" written in a scene file that does not parse, of whichever texts file.
    std::set<std::string> keys_of_unread_scenes;
};

// The conditions' quiz controllers are named "Script_Scene<Pathologie>" and made from their sheets.
inline constexpr std::string_view quiz_controller_prefix = "Script_Scene";

// What one scene file and its inclusions name, found without building them.
struct SceneScanResult {
    std::vector<SceneLabel> labels;
    // A sprite or sound not there: the file to create ("sprites/Ui/Absent.svg
    // (ou .png)") and the first place that names it.
    std::vector<std::pair<std::string, ContentProblem>> missing_files;
    // "@key" found in no texts file of the scene, naming the file to add it to.
    std::vector<ContentProblem> missing_keys;
    // A quiz controller class ("Script_Scene…") that nothing registers, in `message`.
    std::vector<ContentProblem> unknown_controllers;
};

// Reads a scene file and its inclusions in the loader's order, so that a
// text key resolves to the file the game takes it from, and an entry is
// named as the loader names it ("objet « Menu/Case1 »", "modèle « Badge »").
SceneScanResult scan_scene(const std::filesystem::path& assets, const std::string& relative, const ComponentRegistry& registry,
                           ShownTexts& shown);

} // namespace pediachir
