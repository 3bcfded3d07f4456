#include "content_check.hpp"

#include "game_components.hpp"
#include "condition_checks.hpp"
#include "label_layout.hpp"
#include "pathology/found_conditions.hpp"
#include "engine/scene_loader.hpp"
#include "engine/scene_part.hpp"
#include "engine/widgets.hpp"
#include "true_type_font.hpp"
#include "typography.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace pediachir {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string ContentProblem::describe() const {
    return file + (entry.empty() ? "" : " : " + entry) + " : " + message;
}

namespace {

std::optional<json> read_json(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    try {
        return json::parse(in);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> files_in(const fs::path& folder, const std::string& ending) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().filename().string().ends_with(ending)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}


// What one scene file and its inclusions name, read in the loader's order so
// that a text key resolves to the file the game takes it from.
class SceneScan {
public:
    SceneScan(const fs::path& root, std::vector<ContentProblem>& problems, std::vector<SceneLabel>& labels,
              std::map<std::string, std::set<std::string>>& used_keys)
        : root_(root), problems_(problems), labels_(labels), used_keys_(used_keys) {}

    // A file as the loader reads it: a part included in the object form with
    // its parameters and overrides put in, its includes where they stand.
    void file(const std::string& relative, const json* placed = nullptr) {
        if (std::find(reading_.begin(), reading_.end(), relative) != reading_.end()) return;
        if (!placed && !seen_.insert(relative).second) return;
        auto doc = read_json(root_ / relative);
        if (!doc || !doc->is_object()) return;  // the loader's check says why
        json part;
        try {
            const scene_file::Context here{content_path(relative), ""};
            part = scene_file::instantiate(std::move(*doc), here, placed, here, origins_, budget_);
        } catch (const scene_file::LoadFailure&) {
            return;
        }
        reading_.push_back(relative);
        const std::string outer = file_;
        file_ = content_path(relative);
        if (auto t = part.find("texts"); t != part.end() && t->is_array())
            for (const auto& name : *t)
                if (name.is_string()) texts(name.get<std::string>());
        if (auto inc = part.find("include"); inc != part.end() && inc->is_array())
            for (const auto& entry : *inc) include(entry);
        for (const char* list : {"templates", "objects"})
            if (auto objects = part.find(list); objects != part.end() && objects->is_array())
                for (const auto& o : *objects) object(o, "");
        file_ = outer;
        reading_.pop_back();
    }

private:
    struct Text {
        std::string file, value;
    };

    void texts(const std::string& relative) {
        const auto doc = read_json(root_ / relative);
        if (!doc || !doc->is_object()) return;
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.value().is_string()) texts_[it.key()] = {relative, it.value().get<std::string>()};
    }

    void problem(const std::string& entry, const std::string& message) { problems_.push_back({file_, entry, message}); }

    void include(const json& entry) {
        if (entry.is_string()) file("scenes/" + entry.get<std::string>());
        else if (entry.is_object() && entry.contains("include") && entry["include"].is_string())
            file("scenes/" + entry["include"].get<std::string>(), &entry);
    }

    void object(const json& o, const std::string& parent_path) {
        if (o.is_object() && o.contains("include")) return include(o);
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
        const std::string path = parent_path.empty() ? o["name"].get<std::string>() : parent_path + "/" + o["name"].get<std::string>();
        const std::string entry = "objet « " + path + " »";
        if (auto t = o.find("text"); t != o.end()) label(o, *t, entry);
        // Texts said rather than drawn: a label, and the regions of a picture answered by a place.
        if (auto l = o.find("label"); l != o.end()) said(*l);
        if (auto a = o.find("aim"); a != o.end() && a->is_object() && a->contains("regions") && (*a)["regions"].is_array())
            for (const auto& region : (*a)["regions"])
                if (region.is_object() && region.contains("label")) said(region["label"]);
        if (auto s = o.find("sprite"); s != o.end()) {
            if (s->is_string()) sprite(s->get<std::string>(), entry);
            else if (s->is_object() && s->contains("path") && (*s)["path"].is_string()) sprite((*s)["path"].get<std::string>(), entry);
        }
        if (auto a = o.find("animator"); a != o.end() && a->is_object() && a->contains("clips") && (*a)["clips"].is_array())
            for (const auto& clip : (*a)["clips"])
                for (const auto& track : clip.value("tracks", json::array()))
                    for (const auto& key : track.value("keys", json::array()))
                        if (key.is_object() && key.contains("sprite") && key["sprite"].is_string())
                            sprite(key["sprite"].get<std::string>(), entry + " : animation « " + clip.value("name", "") + " »");
        if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
            for (const auto& c : *cs)
                if (c.is_object() && c.contains("fields") && c["fields"].is_object())
                    for (auto f = c["fields"].begin(); f != c["fields"].end(); ++f)
                        if (f.key().ends_with("Son") && f.value().is_string()) sound(f.value().get<std::string>(), entry + " : champ « " + f.key() + " »");
        if (auto children = o.find("children"); children != o.end() && children->is_array())
            for (const auto& c : *children) object(c, path);
    }

    void said(const json& written) {
        if (!written.is_string() || !written.get<std::string>().starts_with("@")) return;
        const std::string key = written.get<std::string>().substr(1);
        if (const auto it = texts_.find(key); it != texts_.end()) used_keys_[it->second.file].insert(key);
    }

    void label(const json& o, const json& t, const std::string& entry) {
        const TextLabel defaults;
        std::string written;
        int size = static_cast<int>(defaults.font_size);
        bool bold = defaults.bold;
        if (t.is_string()) written = t.get<std::string>();
        else if (t.is_object()) {
            written = t.value("text", std::string());
            if (t.contains("size") && t["size"].is_number()) size = static_cast<int>(t["size"].get<double>());
            if (t.contains("bold") && t["bold"].is_boolean()) bold = t["bold"].get<bool>();
        }
        std::string shown = written, named = entry;
        if (written.starts_with("@")) {
            const auto it = texts_.find(written.substr(1));
            if (it == texts_.end()) return;  // the loader's check names the missing key
            used_keys_[it->second.file].insert(written.substr(1));
            shown = it->second.value;
            named += " : texte « " + written + " » (" + content_path(it->second.file) + ")";
        }
        if (shown.empty() || !o.contains("size") || !o["size"].is_array() || o["size"].size() != 2) return;
        if (!o["size"][0].is_number() || !o["size"][1].is_number()) return;
        const float w = o["size"][0].get<float>(), h = o["size"][1].get<float>();
        if (w > 0 && h > 0) labels_.push_back({file_, named, shown, size, bold, w, h});
    }

    void sprite(const std::string& path, const std::string& entry) {
        if (path.empty() || !checked_sprites_.insert(path + entry).second) return;
        std::error_code ec;
        const fs::path base = root_ / "sprites" / path;
        if (!fs::is_regular_file(base.string() + ".svg", ec) && !fs::is_regular_file(base.string() + ".png", ec))
            problem(entry, "sprite « " + path + " » introuvable (sprites/" + path + ".svg ou .png)");
    }

    void sound(const std::string& clip, const std::string& entry) {
        std::error_code ec;
        if (!clip.empty() && !fs::is_regular_file(root_ / "sounds" / (clip + ".wav"), ec))
            problem(entry, "son « " + clip + " » introuvable (sounds/" + clip + ".wav)");
    }

    const fs::path& root_;
    std::vector<ContentProblem>& problems_;
    std::vector<SceneLabel>& labels_;
    std::map<std::string, std::set<std::string>>& used_keys_;
    std::set<std::string> seen_, checked_sprites_;
    std::vector<std::string> reading_;
    scene_file::Origins origins_;
    scene_file::PartBudget budget_;
    std::map<std::string, Text> texts_;
    std::string file_;
};

// The characters of every <text> of a drawing, line by line of the file.
std::vector<std::pair<int, std::string>> drawing_texts(const fs::path& svg) {
    std::ifstream in(svg);
    std::vector<std::pair<int, std::string>> found;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find("<text") == std::string::npos) continue;
        std::string characters;
        bool inside_tag = false;
        for (const char c : line) {
            if (c == '<') inside_tag = true;
            else if (c == '>') inside_tag = false;
            else if (!inside_tag) characters += c;
        }
        for (const auto& [entity, character] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}})
            for (auto at = characters.find(entity); at != std::string::npos; at = characters.find(entity))
                characters.replace(at, std::string(entity).size(), character);
        if (!characters.empty()) found.emplace_back(number, characters);
    }
    return found;
}

} // namespace

std::vector<SceneLabel> scene_labels(const fs::path& game) {
    std::vector<ContentProblem> ignored;
    std::vector<SceneLabel> labels;
    std::map<std::string, std::set<std::string>> used;
    for (const auto& file : files_in(game / "scenes", ".json")) SceneScan(game, ignored, labels, used).file("scenes/" + file);
    return labels;
}

std::vector<ContentProblem> check_content(const ContentFolders& folders, const ComponentRegistry& registry) {
    std::vector<ContentProblem> problems;
    const fs::path& root = folders.game;

    std::optional<TrueTypeFont> regular, bold;
    for (auto [slot, name] : {std::pair{&regular, "Andika-Regular"}, {&bold, "Andika-Bold"}}) {
        auto loaded = TrueTypeFont::load(folders.fonts.value_or(root / "fonts") / (std::string(name) + ".ttf"));
        if (auto* font = std::get_if<TrueTypeFont>(&loaded)) *slot = std::move(*font);
        else problems.push_back({content_path("fonts/" + std::string(name) + ".ttf"), "",
                                 std::get<std::string>(loaded) + " ; les débordements ne sont pas mesurés"});
    }

    const SceneLoader loader(root, registry);
    const auto conditions = find_conditions(root);
    // A sheet that does not read is said once; what follows from it (its
    // scene, which cannot make its controller) is not said again.
    std::set<std::string> scenes_down;
    for (const FoundCondition& c : conditions->all)
        if (!c.playable()) {
            problems.push_back({content_path("pathologies/" + c.pathologie + ".json"), "", "fiche illisible : " + c.error});
            if (!c.scene.empty()) scenes_down.insert(c.scene);
        }

    std::map<std::string, std::set<std::string>> used_keys;
    std::vector<SceneLabel> labels;
    for (const auto& file : files_in(root / "scenes", ".json")) {
        const std::string scene = file.substr(0, file.size() - 5);
        auto plan = loader.prepare(scene);
        if (auto* error = std::get_if<SceneFileError>(&plan)) {
            if (!scenes_down.count(scene))
                problems.push_back({error->file, error->where, "la scène ne se charge pas : " + error->message});
            // Its texts are still its own: not reported as shown by no scene.
            std::vector<ContentProblem> unheard;
            std::vector<SceneLabel> unmeasured;
            SceneScan(root, unheard, unmeasured, used_keys).file("scenes/" + file);
            continue;
        }
        SceneScan(root, problems, labels, used_keys).file("scenes/" + file);
    }
    std::optional<Scene> home;
    if (auto plan = loader.prepare("Accueil"); std::holds_alternative<std::shared_ptr<ScenePlan>>(plan)) {
        home.emplace();
        loader.build(*std::get<std::shared_ptr<ScenePlan>>(plan), *home);
        check_home_scene(*home, problems);
    }
    std::map<std::string, std::string> button_owner;
    for (const FoundCondition& c : conditions->all) {
        if (!c.playable()) continue;
        const PathologySheet& sheet = *c.sheet;
        const std::string sheet_file = content_path("pathologies/" + c.pathologie + ".json");
        const auto picture_missing = [&](const std::string& path) {
            std::error_code ec;
            const fs::path base = root / "sprites" / path;
            return !fs::is_regular_file(base.string() + ".png", ec) && !fs::is_regular_file(base.string() + ".svg", ec);
        };
        if (sheet.on_home_screen() && picture_missing(sheet.home.summary_picture))
            problems.push_back({sheet_file, "« accueil » : « résumé »",
                                "image « " + sheet.home.summary_picture + " » introuvable (sprites/" +
                                    sheet.home.summary_picture + ".png ou .svg)"});
        if (!sheet.home.icon.empty() && picture_missing(sheet.home.icon))
            problems.push_back({sheet_file, "« accueil » : « icône »",
                                "image « " + sheet.home.icon + " » introuvable (sprites/" + sheet.home.icon + ".svg ou .png)"});
        if (const auto [owner, fresh] = button_owner.emplace(sheet.home.anchor_button, sheet_file); !fresh)
            problems.push_back({sheet_file, "« accueil » : « bouton »",
                                "bouton « " + sheet.home.anchor_button + " » déjà celui de " + owner->second});
        else if (home && has_object(*home, sheet.home.anchor_button))
            problems.push_back({sheet_file, "« accueil » : « bouton »",
                                "« " + sheet.home.anchor_button + " » est déjà le nom d'un objet de la scène « Accueil »"});
        if (sheet.home.variant_of && !conditions->find(*sheet.home.variant_of))
            problems.push_back({sheet_file, "« accueil » : « variante de »",
                                "aucune fiche assets/pathologies/" + *sheet.home.variant_of + ".json"});
        for (const auto& fault : typography_faults(sheet.home.label))
            problems.push_back({sheet_file, "« accueil » : « libellé »", fault});
        if (home)
            if (const SceneObject* button = home->find_template(sheet.home.variant_of ? "BoutonVariante" : "BoutonPathologie");
                button && button->text)
                labels.push_back({sheet_file, "« accueil » : « libellé » sur son bouton", sheet.home.label,
                                  static_cast<int>(button->text->font_size), button->text->bold, button->size.w, button->size.h});
        auto plan = loader.prepare(sheet.scene);
        if (auto* ready = std::get_if<std::shared_ptr<ScenePlan>>(&plan)) {
            Scene scene;
            loader.build(**ready, scene);
            check_condition_scene(sheet, scene, problems, labels);
        } else if (!loader.exists(sheet.scene)) {
            problems.push_back({sheet_file, "« scène »", "scène « " + sheet.scene + " » introuvable"});
        }
    }
    for (const auto& label : labels) {
        const auto& font = label.bold ? bold : regular;
        if (!font) continue;
        if (auto spill = label_overflow(*font, label.text, label.size, label.width, label.height))
            problems.push_back({label.file, label.entry, *spill});
    }

    for (const auto& file : files_in(root / "texts", ".json")) {
        const std::string relative = "texts/" + file;
        const auto doc = read_json(root / relative);
        if (!doc || !doc->is_object()) {
            problems.push_back({content_path(relative), "", "fichier de textes illisible : objet { clé : texte } attendu"});
            continue;
        }
        for (auto it = doc->begin(); it != doc->end(); ++it) {
            const std::string entry = "clé « " + it.key() + " »";
            if (!used_keys[relative].count(it.key()))
                problems.push_back({content_path(relative), entry, "texte affiché par aucune scène"});
            if (it.value().is_string())
                for (const auto& fault : typography_faults(it.value().get<std::string>()))
                    problems.push_back({content_path(relative), entry, fault});
        }
    }

    if (folders.summaries)
        for (const auto& file : files_in(*folders.summaries, ".svg"))
            for (const auto& [line, characters] : drawing_texts(*folders.summaries / file))
                for (const auto& fault : typography_faults(characters))
                    problems.push_back({content_path("summaries/" + file), "ligne " + std::to_string(line), fault});

    // A part included by several scenes is seen once per scene.
    std::vector<ContentProblem> once;
    std::set<std::string> said;
    for (auto& p : problems)
        if (said.insert(p.describe()).second) once.push_back(std::move(p));
    return once;
}

std::size_t report_content(const ContentFolders& folders, std::ostream& out) {
    ComponentRegistry registry;
    register_game(registry, folders.game);
    const auto problems = check_content(folders, registry);
    for (const auto& p : problems) out << p.describe() << "\n";
    if (problems.empty()) out << "Contenu vérifié : aucun problème.\n";
    else out << problems.size() << (problems.size() > 1 ? " problèmes" : " problème") << " de contenu.\n";
    return problems.size();
}

} // namespace pediachir
