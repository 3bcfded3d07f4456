#include "scene_failure.hpp"

#include <algorithm>

namespace pediachir {

namespace fs = std::filesystem;

SceneFailures::SceneFailures(const fs::path& assets, const FoundConditions& conditions,
                             const std::map<std::string, ContentJson>& texts)
    : assets_(assets), conditions_(conditions), texts_(texts) {
    // A sheet that does not read is said by itself; its scene, which cannot
    // make its controller, is not said again.
    for (const FoundCondition& c : conditions.all)
        if (!c.playable() && !c.scene.empty()) scenes_down_.insert(c.scene);
}

void SceneFailures::say(const std::string& scene, const SceneFileError& error, const SceneScanResult& scan,
                        std::vector<ContentProblem>& problems) {
    if (scenes_down_.count(scene)) return;
    const auto at_the_failure = [&](const ContentProblem& p) { return p.file == error.file && p.entry == error.where; };

    const std::string relative = error.file.substr(content_path("").size());
    std::error_code ec;
    if (error.file != content_path("scenes/" + scene + ".json") && !fs::exists(assets_ / relative, ec)) {
        const bool texts_file = relative.starts_with("texts/");
        if (files_to_create_.insert(relative).second)
            problems.push_back({error.file, "",
                                texts_file ? "fichier de textes introuvable, nommé dans « texts » de la scène « " + scene +
                                                 " » : le créer ({ \"clé\" : \"texte\", … }) ou corriger son nom"
                                           : "partie de scène introuvable, nommée dans « include » de la scène « " + scene +
                                                 " » : la créer ou corriger son nom"});
        every_part_at_hand_ = every_part_at_hand_ && texts_file;
        return;
    }
    if (const auto it = texts_.find(relative); it != texts_.end() && !it->second.doc) return;

    if (std::any_of(scan.missing_keys.begin(), scan.missing_keys.end(), at_the_failure)) {
        problems.insert(problems.end(), scan.missing_keys.begin(), scan.missing_keys.end());
        return;
    }

    // Named by its class: a controller placed by a shared part fails where the part is included.
    const auto for_this_class = [&](const ContentProblem& p) {
        return at_the_failure(p) || error.message.find("inconnue « " + p.message + " »") != std::string::npos;
    };
    if (const auto unknown = std::find_if(scan.unknown_controllers.begin(), scan.unknown_controllers.end(), for_this_class);
        unknown != scan.unknown_controllers.end()) {
        const std::string& class_name = unknown->message;
        const std::string named = class_name.substr(quiz_controller_prefix.size());
        const std::string pathologie = named.empty() ? scene : named;
        // A sheet of that name that does not read has said so already.
        if (const FoundCondition* sheet = conditions_.find(pathologie); sheet && !sheet->playable()) return;
        sheets_to_create_.insert(pathologie);
        problems.push_back({error.file, error.where,
                            "aucune fiche ne nomme le contrôleur « " + class_name + " » : créer assets/pathologies/" + pathologie +
                                ".json (« contrôleur » : « " + class_name + " », « scène » : « " + scene + " »)"});
        return;
    }

    // A component that reads a data file of its own (the publisher's
    // address) names that file: the fault is there, not in the scene.
    if (const auto named = error.message.find(" : " + content_path(""));
        error.message.starts_with("composant ") && named != std::string::npos) {
        const std::string said = error.message.substr(named + 3);
        const std::size_t end = said.find(" : ");
        problems.push_back({said.substr(0, end), "",
                            (end == std::string::npos ? "" : said.substr(end + 3) + " ; ") + "la scène « " + scene +
                                " » ne se charge pas"});
        return;
    }
    problems.push_back({error.file, error.where, "la scène ne se charge pas : " + error.message});
}

} // namespace pediachir
