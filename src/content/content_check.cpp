/*
 * Gathers the faults of the game's data folder into one flat list and prints it as a report.
 * check_content works in passes that feed each other: scanning the scenes fills the set of shown
 * text keys, the list of labels and the list of absent files, and the pass over the condition
 * sheets adds more labels. Only then are the labels measured and the texts files searched for keys
 * no scene shows, so those two passes must stay after the ones that fill their input. The last
 * step drops repeated lines. report_content adds the writing advice, which it counts apart.
 */
#include "content_check.hpp"

#include "game_components.hpp"
#include "condition_checks.hpp"
#include "item_writing.hpp"
#include "label_layout.hpp"
#include "pathology/found_conditions.hpp"
#include "engine/regular_file.hpp"
#include "engine/scene_loader.hpp"
#include "scene_failure.hpp"
#include "scene_scan.hpp"
#include "services/script_redirect_url.hpp"
#include "sheet_problem.hpp"
#include "true_type_font.hpp"
#include "typography.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace pediachir {

namespace fs = std::filesystem;

// Also serves as the identity of a problem: check_content drops a problem whose line it has
// already seen, so two faults that must both appear have to differ in file, entry or message.
std::string ContentProblem::describe() const {
    return file + (entry.empty() ? "" : " : " + entry) + " : " + message;
}

namespace {

// Looks in the folder itself, not in its subfolders, and gives bare file names. With the error
// code, a folder that cannot be opened gives an empty list instead of an exception.
std::vector<std::string> files_in(const fs::path& folder, const std::string& ending) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().filename().string().ends_with(ending)) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting keeps the report in the same order from one run to
    // the next.
    std::sort(names.begin(), names.end());
    return names;
}

// The characters of every <text> of a drawing, line by line of the file.
std::vector<std::pair<int, std::string>> drawing_texts(const fs::path& svg) {
    std::string whole;
    // A true result means the read failed; the drawing then gives no texts and adds nothing to the
    // report.
    if (read_regular_file(svg, whole)) return {};
    std::istringstream in(whole);
    std::vector<std::pair<int, std::string>> found;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find("<text") == std::string::npos) continue;
        std::string characters;
        bool inside_tag = false;
        // Keeps only what lies outside the angle brackets: <text x="4">Jour 1</text> gives "Jour
        // 1".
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

// A missing picture or sound is one line, however many places name it.
void say_missing_files(const std::vector<std::pair<std::string, ContentProblem>>& missing, std::vector<ContentProblem>& problems) {
    // A set, so an entry that names the same file twice counts as one place.
    std::map<std::string, std::set<std::string>> places;  // file to create → the places naming it
    for (const auto& [to_create, named] : missing) places[to_create].insert(named.file + " : " + named.entry);
    for (const auto& [to_create, named] : missing) {
        // The exchange empties the set the first time a file is met, so later entries naming it
        // find 0 and are skipped. With three places, the first entry gets n = 3 and its line
        // mentions 2 others.
        const std::size_t n = std::exchange(places[to_create], {}).size();
        if (n == 0) continue;
        const std::string others = n == 2 ? " (nommé aussi à 1 autre endroit)"
                                 : n > 2  ? " (nommé aussi à " + std::to_string(n - 1) + " autres endroits)"
                                          : "";
        problems.push_back({named.file, named.entry, named.message + " : " + to_create + " à créer" + others});
    }
}

} // namespace

std::vector<SceneLabel> scene_labels(const fs::path& game) {
    // The scan needs a registry and a record of shown texts, but only its labels are kept here, so
    // an empty registry and a throwaway record are enough.
    const ComponentRegistry no_classes;
    ShownTexts shown;
    std::vector<SceneLabel> labels;
    for (const auto& file : files_in(game / "scenes", ".json")) {
        auto scan = scan_scene(game, "scenes/" + file, no_classes, shown);
        labels.insert(labels.end(), scan.labels.begin(), scan.labels.end());
    }
    return labels;
}

std::vector<ContentProblem> check_content(const ContentFolders& folders, const ComponentRegistry& registry) {
    std::vector<ContentProblem> problems;
    const fs::path& root = folders.game;

    std::optional<TrueTypeFont> regular, bold;
    // A font that does not load leaves its slot empty and is reported once; the measuring pass
    // then skips the labels of that weight and still measures the other.
    for (auto [slot, name] : {std::pair{&regular, "Andika-Regular"}, {&bold, "Andika-Bold"}}) {
        auto loaded = TrueTypeFont::load(folders.fonts.value_or(root / "fonts") / (std::string(name) + ".ttf"));
        if (auto* font = std::get_if<TrueTypeFont>(&loaded)) *slot = std::move(*font);
        else problems.push_back({content_path("fonts/" + std::string(name) + ".ttf"), "",
                                 std::get<std::string>(loaded) + " ; les débordements ne sont pas mesurés"});
    }

    const SceneLoader loader(root, registry);
    const auto conditions = find_conditions(root);
    // A sheet that is not playable is reported here and skipped by the later pass over the
    // conditions, which reads c.sheet without testing it.
    for (const FoundCondition& c : conditions->all)
        if (!c.playable()) problems.push_back(sheet_problem(root, c));

    // Each texts file is read once: one that does not read is said with the
    // texts, not again by every scene that reads it.
    std::map<std::string, ContentJson> texts;
    for (const auto& file : files_in(root / "texts", ".json")) texts.emplace("texts/" + file, read_content_json(root / "texts" / file));

    ShownTexts shown;
    std::vector<SceneLabel> labels;
    std::vector<std::pair<std::string, ContentProblem>> missing_files;
    // Comes after the texts are read, since it is handed the conditions and those results to
    // explain why a scene fails.
    SceneFailures failures(root, *conditions, texts);
    for (const auto& file : files_in(root / "scenes", ".json")) {
        // Drops the 5 characters of ".json", as the loader takes bare scene names: "Accueil.json"
        // becomes "Accueil".
        const std::string scene = file.substr(0, file.size() - 5);
        auto plan = loader.prepare(scene);
        // A failing scene's texts are still its own: not reported as shown by no scene.
        const SceneScanResult scan = scan_scene(root, "scenes/" + file, registry, shown);
        if (const auto* error = std::get_if<SceneFileError>(&plan)) {
            // The labels and absent files of a scene that does not load stay out of the common
            // lists; its scan goes to `failures` instead, which decides what to say.
            failures.say(scene, *error, scan, problems);
            continue;
        }
        labels.insert(labels.end(), scan.labels.begin(), scan.labels.end());
        missing_files.insert(missing_files.end(), scan.missing_files.begin(), scan.missing_files.end());
    }
    // Until every sheet's scene and every part is there, a text may be meant for one still to come.
    bool every_scene_at_hand = failures.every_part_at_hand();
    // Runs once the whole loop is over, because the count of other places needs the entries of all
    // the scenes.
    say_missing_files(missing_files, problems);

    // The checks below look up real objects, so the plan must be built and not only prepared. When
    // the home scene does not load, `home` stays empty and the tests that depend on it are
    // skipped.
    std::optional<Scene> home;
    if (auto plan = loader.prepare("Accueil"); std::holds_alternative<std::shared_ptr<ScenePlan>>(plan)) {
        home.emplace();
        loader.build(*std::get<std::shared_ptr<ScenePlan>>(plan), *home);
        check_home_scene(*home, problems);
    }
    // The web link's own data: without it only the link is down and the
    // home scene still loads, so the author hears of it here.
    bool home_links_the_web = false;
    if (home)
        home->walk([&](SceneObject& o) {
            for (const auto& component : o.components)
                home_links_the_web = home_links_the_web || component->class_name() == "Script_RedirectUrl";
        });
    if (home_links_the_web) {
        try {
            (void)read_publisher_address(root);
        } catch (const std::runtime_error& e) {
            const std::string said = e.what();
            // Splits the exception's text at its first " : " into file and message. Without that
            // separator the search gives npos, the whole text becomes the file, and the message
            // holds only the consequence for the button.
            const std::size_t end = said.find(" : ");
            problems.push_back({said.substr(0, end), "",
                                (end == std::string::npos ? "" : said.substr(end + 3) + " ; ") +
                                    "le bouton du site de l'éditeur est désactivé"});
        }
    }
    // Anchor button name to the first sheet that claimed it.
    std::map<std::string, std::string> button_owner;
    for (const FoundCondition& c : conditions->all) {
        if (!c.playable()) continue;
        const PathologySheet& sheet = *c.sheet;
        const std::string sheet_file = content_path("pathologies/" + c.pathologie + ".json");
        const auto picture_missing = [&](const std::string& path) {
            std::error_code ec;
            // The ending is appended to the string, not set with replace_extension, so a dot
            // inside a picture's name is kept.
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
        // emplace leaves an existing entry alone, so `owner` is the first sheet to use the name
        // and each later one is reported against it. The clash with a home scene object is tested
        // only for a name not met before.
        if (const auto [owner, fresh] = button_owner.emplace(sheet.home.anchor_button, sheet_file); !fresh)
            problems.push_back({sheet_file, "« accueil » : « bouton »",
                                "bouton « " + sheet.home.anchor_button + " » déjà celui de " + owner->second});
        else if (home && has_object(*home, sheet.home.anchor_button))
            problems.push_back({sheet_file, "« accueil » : « bouton »",
                                "« " + sheet.home.anchor_button + " » est déjà le nom d'un objet de la scène « Accueil »"});
        if (sheet.home.variant_of && !conditions->find(*sheet.home.variant_of) && !failures.sheets_to_create().count(*sheet.home.variant_of))
            problems.push_back({sheet_file, "« accueil » : « variante de »",
                                "aucune fiche assets/pathologies/" + *sheet.home.variant_of + ".json"});
        for (const auto& fault : typography_faults(sheet.home.label))
            problems.push_back({sheet_file, "« accueil » : « libellé »", fault});
        // The home button's label comes from the sheet and not from a scene file, so the scan
        // cannot measure it. It is paired here with the font and rectangle of the template that
        // matches the sheet, and joins the labels measured below.
        if (home)
            if (const SceneObject* button = home->find_template(sheet.home.variant_of ? "BoutonVariante" : "BoutonPathologie");
                button && button->text)
                labels.push_back({sheet_file, "« accueil » : « libellé » sur son bouton", sheet.home.label,
                                  static_cast<int>(button->text->font_size), button->text->bold, button->size.w, button->size.h});
        auto plan = loader.prepare(sheet.scene);
        if (auto* ready = std::get_if<std::shared_ptr<ScenePlan>>(&plan)) {
            Scene scene;
            loader.build(**ready, scene);
            // Adds to `labels` too, which is why the measuring loop comes after this one.
            check_condition_scene(sheet, scene, problems, labels);
        } else if (!loader.exists(sheet.scene)) {
            problems.push_back({sheet_file, "« scène »",
                                "scène « " + sheet.scene + " » introuvable : créer assets/scenes/" + sheet.scene + ".json"});
            // Must be set before the texts are gone through: a scene still to be created may show
            // keys that nothing shows yet, so the search for unused keys is turned off for the
            // whole run.
            every_scene_at_hand = false;
        }
    }
    const auto unmeetable = unmeetable_keys(quiz_items(root, *conditions));
    problems.insert(problems.end(), unmeetable.begin(), unmeetable.end());
    for (const auto& label : labels) {
        const auto& font = label.bold ? bold : regular;
        // No font for this weight means no measure, and the font's own line already says so.
        if (!font) continue;
        if (auto spill = label_overflow(*font, label.text, label.size, label.width, label.height))
            problems.push_back({label.file, label.entry, *spill});
    }

    // The game's words for places: any picture, or a teacher's pack, names its
    // places with them, so one that no scene says now is a word on offer, not
    // a dead text (a pack that redraws a right zone leaves its old name there).
    const std::string place_words = "texts/Lieux.json";
    for (const auto& [relative, read] : texts) {
        if (!read.doc) {
            problems.push_back({content_path(relative), "", read.fault});
            continue;
        }
        if (!read.doc->is_object()) {
            problems.push_back({content_path(relative), "", "fichier de textes illisible : objet { clé : texte } attendu"});
            continue;
        }
        for (auto it = read.doc->begin(); it != read.doc->end(); ++it) {
            const std::string entry = "clé « " + it.key() + " »";
            // A key is reported only if four conditions hold together: all scenes are at hand, the
            // file is not the list of places, no scanned scene shows the key from this file, and
            // the key is not among those of unread scenes.
            if (every_scene_at_hand && relative != place_words && !shown.keys[relative].count(it.key()) &&
                !shown.keys_of_unread_scenes.count(it.key()))
                problems.push_back({content_path(relative), entry, "texte affiché par aucune scène"});
            if (it.value().is_string())
                for (const auto& fault : typography_faults(it.value().get<std::string>()))
                    problems.push_back({content_path(relative), entry, fault});
        }
    }

    // Optional: without a summaries folder this pass is skipped silently.
    if (folders.summaries)
        for (const auto& file : files_in(*folders.summaries, ".svg"))
            for (const auto& [line, characters] : drawing_texts(*folders.summaries / file))
                for (const auto& fault : typography_faults(characters))
                    problems.push_back({content_path("summaries/" + file), "ligne " + std::to_string(line), fault});
    // A summary sheet given as a drawing among the game's pictures (a content
    // pack's) is read as the game's drawings are.
    for (const auto& file : files_in(root / "sprites" / "Résumer", ".svg"))
        for (const auto& [line, characters] : drawing_texts(root / "sprites" / "Résumer" / file))
            for (const auto& fault : typography_faults(characters))
                problems.push_back({content_path("sprites/Résumer/" + file), "ligne " + std::to_string(line), fault});

    // A part included by several scenes is seen once per scene.
    std::vector<ContentProblem> once;
    // Compares the finished lines and keeps the first of equal ones, so the order of the passes
    // above is the order of the report.
    std::set<std::string> said;
    for (auto& p : problems)
        if (said.insert(p.describe()).second) once.push_back(std::move(p));
    return once;
}

std::vector<ContentProblem> content_advice(const ContentFolders& folders) {
    // The conditions returned by find_conditions live until the end of this whole expression, long
    // enough for quiz_items, whose result holds its own strings.
    return item_writing_advice(quiz_items(folders.game, *find_conditions(folders.game)));
}

std::size_t report_content(const ContentFolders& folders, std::ostream& out) {
    ComponentRegistry registry;
    // The registry must be filled before check_content, which gives it to the loader and to the
    // scans.
    register_game(registry, folders.game);
    const auto problems = check_content(folders, registry);
    const auto advice = content_advice(folders);
    for (const auto& p : problems) out << p.describe() << "\n";
    for (const auto& a : advice) out << a.describe() << "\n";
    if (problems.empty()) out << "Contenu vérifié : aucun problème";
    else out << problems.size() << (problems.size() > 1 ? " problèmes" : " problème") << " de contenu";
    if (!advice.empty()) out << " ; " << advice.size() << (advice.size() > 1 ? " conseils" : " conseil") << " de rédaction";
    out << ".\n";
    // Advice is left out on purpose: a caller that tests for zero is not stopped by a question
    // that could be better written.
    return problems.size();
}

} // namespace pediachir
