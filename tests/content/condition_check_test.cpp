// The content check on the game's own data with one teacher's slip at a
// time: each gives exactly one line, naming its file and entry.
#include "content/content_check.hpp"
#include "game_components.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace pediachir::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// where and message are both searched for anywhere in the printed line, so neither needs to be its
// start.
struct Slip {
    const char* name;
    const char* file;  // under assets/
    // Gets the whole parsed document, so a slip here changes values or structure and leaves the
    // file valid JSON.
    std::function<void(json&)> edit;
    const char* where;    // a part of the line: file and entry
    const char* message;  // a part of the line: what is wrong
};

void PrintTo(const Slip& s, std::ostream* out) { *out << s.name; }

// A copy of the game's data that a slip may edit: the scenes, texts and sheets copied, the rest linked.
fs::path copy_of_the_data(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pediachir-condition-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* copied : {"scenes", "texts", "pathologies"})
        fs::copy(game_assets() / copied, dir / copied, fs::copy_options::recursive);
    // These stay links into the game's own assets, so a slip's file must be in one of the three
    // copied folders: writing through a link would change the real data.
    for (const char* linked : {"sprites", "sounds", "fonts", "data"})
        if (fs::exists(game_assets() / linked)) fs::create_directory_symlink(game_assets() / linked, dir / linked);
    return dir;
}

void edit_json(const fs::path& file, const std::function<void(json&)>& edit) {
    json doc;
    {
        // The inner scope closes the reader before the same file is opened for writing.
        std::ifstream in(file);
        doc = json::parse(in);
    }
    edit(doc);
    // dump(1) lays the file out afresh with one space per level, so its lines may differ from
    // those of the game's file; the slips name entries, not lines.
    std::ofstream(file) << doc.dump(1);
}

std::vector<ContentProblem> problems_in(const fs::path& dir) {
    ComponentRegistry registry;
    register_game(registry, dir);
    return check_content({dir, std::nullopt, std::nullopt}, registry);
}

class ConditionCheck : public ::testing::TestWithParam<Slip> {
protected:
    void SetUp() override { dir_ = copy_of_the_data(GetParam().name); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(ConditionCheck, OneSlipGivesOneLineNamingFileAndEntry) {
    const Slip& slip = GetParam();
    edit_json(dir_ / slip.file, slip.edit);
    const auto problems = problems_in(dir_);
    // Stops the test when the count is off, because front() below needs an element; the joined
    // list is built just for that failure message.
    ASSERT_EQ(problems.size(), 1u) << [&] {
        std::string all;
        for (const auto& p : problems) all += p.describe() + "\n";
        return all;
    }();
    const std::string line = problems.front().describe();
    EXPECT_NE(line.find(slip.where), std::string::npos) << line;
    EXPECT_NE(line.find(slip.message), std::string::npos) << line;
}

// Array positions start at 0 and boxes at 1: setting "clé QuelsSignes"[3] concerns CaseAcocher4,
// and "clé CestQuoi"[4] concerns box 5. The order {4, 2, 3, 1} leaves out one of the five boxes.
// Each edit is meant to break a single rule, so that the one-line count holds.
INSTANTIATE_TEST_SUITE_P(
    Slips, ConditionCheck,
    ::testing::Values(
        Slip{"BoxOutOfItsKey", "pathologies/Appendicectomie.json", [](json& j) { j["clé QuelsSignes"][3] = "—"; },
             "assets/scenes/AppendicectomieAccueil.json : question « QuelsSignesQuestion » : case « CaseAcocher4 »",
             "ne compte pas dans « clé QuelsSignes »"},
        Slip{"KeyAsksForAMissingBox", "pathologies/HernieInguinale.json", [](json& j) { j["clé CestQuoi"][4] = "coché"; },
             "question « CestQuoiQuestion »", "demande de cocher la case 5, absente de la question"},
        Slip{"OrderWithoutABox", "pathologies/StenoseDuPylore.json",
             [](json& j) { j["ordre des cases QuelleSurveillance"] = {4, 2, 3, 1}; }, "question « QuelleSurveillanceMenu »",
             "ne reprend pas exactement les 5 cases"},
        Slip{"FigureMisnamed", "pathologies/OcclusionIntestinale.json", [](json& j) { j["figure"] = "Fillette"; },
             "assets/scenes/OcclusionIntestinaleAccueil.json", "objet « Fillette » (la figure de la fiche) absent"},
        Slip{"PromptTooLong", "pathologies/InvaginationIntestinale.json",
             [](json& j) {
                 // Valid text of the right type; its length is the slip. Here the overflow must be
                 // in height, while the answer and label slips below stop at "déborde en" and
                 // accept either direction.
                 j["consigne de localisation"] =
                     "Appuyer là où l'on peut trouver l'invagination intestinale, en pensant au boudin que l'on palpe "
                     "le plus souvent à droite, sous le foie, parfois jusque dans la fosse iliaque droite, chez un "
                     "nourrisson qui pleure par crises et qui pâlit pendant chacune d'elles.";
             },
             "assets/pathologies/InvaginationIntestinale.json : « consigne de localisation » dans le cadre", "déborde en hauteur"},
        Slip{"AnswerTooLong", "texts/Amygdalectomie.json",
             [](json& j) {
                 j["QuelsSignes.3"] = "Des otites séreuses, sans autre trouble, chez un enfant qui entend bien et dort bien, "
                                      "qui mange de tout, joue, court et parle comme les enfants de son âge, sans fièvre "
                                      "ni douleur, ni la nuit ni le jour";
             },
             "texte « @QuelsSignes.3 » (assets/texts/Amygdalectomie.json)", "déborde en"},
        Slip{"SummaryPictureMisnamed", "pathologies/Appendicectomie.json",
             [](json& j) { j["accueil"]["résumé"] = "Résumer/Appendicite"; },
             "assets/pathologies/Appendicectomie.json : « accueil » : « résumé »", "image « Résumer/Appendicite » introuvable"},
        Slip{"HomeButtonTwice", "pathologies/Adenoidectomie.json", [](json& j) { j["accueil"]["bouton"] = "Button6"; },
             "assets/pathologies/Adenoidectomie.json : « accueil » : « bouton »",
             "bouton « Button6 » déjà celui de assets/pathologies/Amygdalectomie.json"},
        Slip{"HomeIconMisnamed", "pathologies/HernieInguinale.json", [](json& j) { j["accueil"]["icône"] = "Icones/Hernie"; },
             "assets/pathologies/HernieInguinale.json : « accueil » : « icône »", "image « Icones/Hernie » introuvable"},
        Slip{"HomeLabelTooLong", "pathologies/OcclusionIntestinale.json",
             [](json& j) { j["accueil"]["libellé"] = "Occlusion intestinale aiguë du nourrisson et du grand enfant"; },
             "assets/pathologies/OcclusionIntestinale.json : « accueil » : « libellé » sur son bouton", "déborde en"},
        Slip{"HintLabelRenamed", "scenes/Accueil.json",
             [](json& j) {
                 // A std::function rather than a plain lambda, because the body calls itself
                 // through the captured name.
                 std::function<void(json&)> rename = [&](json& o) {
                     if (o.is_object() && o.value("name", "") == "TextSimpleText") o["name"] = "TexteAide";
                     if (o.is_object() || o.is_array())
                         for (auto& child : o) rename(child);
                 };
                 rename(j);
             },
             "assets/scenes/Accueil.json", "« TextSimpleText » cherché par l'accueil, absent"},
        Slip{"TextLeftOver", "texts/StenoseDuPylore.json", [](json& j) { j["QuelsSignes.5"] = "Une fièvre élevée"; },
             "assets/texts/StenoseDuPylore.json : clé « QuelsSignes.5 »", "texte affiché par aucune scène"},
        // The places of the pictures answered by a place, where a keyboard player aims.
        Slip{"PlacesOverlapping", "scenes/common/Silhouette-NourrissonCouche.json",
             [](json& j) { j["objects"][0]["aim"]["regions"][0]["outline"][0][1] = 80; },
             "assets/scenes/HernieinguinaleAccueil.json : image « CestOuQuestion »", "se chevauchent"},
        Slip{"PlaceMissingOnAClosedView", "scenes/AmygdalectomieAccueil.json",
             [](json& j) {
                 // The second coordinate of the third and fourth corners moves to 200, which is
                 // expected to leave points of the picture that belong to no place.
                 for (json& o : j["objects"])
                     if (o.value("name", "") == "CestOuQuestionZoom")
                         for (int corner : {2, 3}) o["aim"]["regions"][0]["outline"][corner][1] = 200;
             },
             "assets/scenes/AmygdalectomieAccueil.json : image « CestOuQuestionZoom »", "des points ne sont dans aucune place"},
        Slip{"RightZoneNamingNoPlace", "scenes/HernieinguinaleAccueil.json",
             [](json& j) {
                 // The children are reached through the scene's "override" entry for the picture.
                 // The zone added is a circle at (0, -85), expected to cut across a place's edge;
                 // the braced pairs become a JSON object and {0, -85} an array.
                 for (json& o : j["objects"])
                     if (o.contains("override") && o["override"].contains("CestOuQuestion"))
                         o["override"]["CestOuQuestion"]["children"].push_back(
                             {{"name", "ZoneBourses"}, {"tag", "CestOuClickOk"}, {"position", {0, -85}}, {"collider", {{"circle", 8}}}});
             },
             "assets/scenes/HernieinguinaleAccueil.json : image « CestOuQuestion »", "la zone juste « ZoneBourses » coupe la place"}),
    [](const auto& p) { return std::string(p.param.name); });

// A slip in a part that several scenes include gives one line in each of them.
class SharedPartCheck : public ::testing::TestWithParam<Slip> {
protected:
    void SetUp() override { dir_ = copy_of_the_data(GetParam().name); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Every object named `name` in the tree of `doc`.
void for_each_named(json& doc, const std::string& name, const std::function<void(json&)>& edit) {
    // The edit comes before the descent, so the walk goes over the children as the edit left them;
    // a match inside another match is edited too.
    if (doc.is_object() && doc.value("name", "") == name) edit(doc);
    if (doc.is_object() || doc.is_array())
        for (auto& child : doc) for_each_named(child, name, edit);
}

// The parts a scene file includes, those its parts include too: every
// "include" written in it, as a text or as a placed part's file.
void parts_included(const fs::path& scenes, const json& doc, std::set<std::string>& found) {
    const auto take = [&](const json& name) {
        // insert reports whether the name is new: a part reached by two paths is read once, and
        // parts that include one another do not loop.
        if (name.is_string() && found.insert(name.get<std::string>()).second) {
            // Names are taken relative to the scenes folder, also inside a part that lies in a
            // subfolder.
            std::ifstream in(scenes / name.get<std::string>());
            parts_included(scenes, json::parse(in), found);
        }
    };
    if (doc.is_object())
        if (const auto it = doc.find("include"); it != doc.end()) {
            // An array may mix texts with objects that hold their own "include"; an object without
            // one gives null, which take ignores.
            if (it->is_array())
                for (const json& entry : *it) take(entry.is_object() ? entry.value("include", json()) : entry);
            else take(*it);
        }
    // This descent also finds the name in a lone object under "include", which take passes over
    // because it is not a text.
    if (doc.is_object() || doc.is_array())
        for (const json& child : doc) parts_included(scenes, child, found);
}

TEST_P(SharedPartCheck, EachSceneThatIncludesItGivesOneLinePerUse) {
    const Slip& slip = GetParam();
    // Gives the spelling used in the scene files: "scenes/common/Question.json" becomes
    // "common/Question.json".
    const std::string include = fs::path(slip.file).lexically_relative("scenes").generic_string();
    int including = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "scenes")) {
        // The iterator does not descend, so the common folder is passed over and its parts are not
        // counted as scenes.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::set<std::string> parts;
        parts_included(dir_ / "scenes", json::parse(in), parts);
        // Adds 1 per scene however many times it includes the part; repeated use is left to
        // `uses`.
        including += parts.count(include) > 0;
    }
    // With a part that no scene includes, 0 lines would be expected and the check would prove
    // nothing.
    ASSERT_GT(including, 0) << include;
    edit_json(dir_ / slip.file, slip.edit);
    const auto problems = problems_in(dir_);
    // The check-box form serves the three questions of a scene, the validate button one.
    const std::size_t uses = std::string_view(slip.where).find("case") != std::string_view::npos ? 3 : 1;
    // `uses` is 3 when `where` contains "case" in small letters, else 1: with 4 including scenes,
    // a box slip expects 12 lines and a button slip 4.
    ASSERT_EQ(problems.size(), uses * static_cast<std::size_t>(including)) << [&] {
        std::string all;
        for (const auto& p : problems) all += p.describe() + "\n";
        return all;
    }();
    // The count alone could be met by unrelated lines, so each one is matched.
    for (const auto& p : problems) {
        EXPECT_NE(p.describe().find(slip.where), std::string::npos) << p.describe();
        EXPECT_NE(p.describe().find(slip.message), std::string::npos) << p.describe();
    }
}

// The first slip binds row 2's button to argument 3, hence 2 expected and 3 found; rows without an
// "n" read as 0 and are skipped. The second removes "button" from BoutonValider at whatever depth
// it sits. Neither changes an include, so the scenes counted beforehand stay right.
INSTANTIATE_TEST_SUITE_P(
    Slips, SharedPartCheck,
    ::testing::Values(
        Slip{"BoxBoundToAnotherBox", "scenes/common/Question.json",
             [](json& j) {
                 // Box 2 is a row of the form, placed once per arrangement of the rows.
                 for (json& row : j["objects"][0]["children"])
                     if (row.contains("with") && row["with"].value("n", 0) == 2)
                         row["override"] = {{"CaseAcocher2", {{"button", {{"onclick", {{"argument", 3}}}}}}}};
             },
             "case « CaseAcocher2 »",
             "bouton lié à « Quiz.CaseAcocher » 2 attendu, trouvé « Quiz.CaseAcocher » 3"},
        Slip{"ValidationUnbound", "scenes/common/Pathologie.json",
             [](json& j) { for_each_named(j, "BoutonValider", [](json& o) { o.erase("button"); }); },
             "modèle « BoutonValider »", "bouton lié à « Quiz.Valider » attendu, trouvé aucun"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace pediachir::testing
