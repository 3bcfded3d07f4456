// Bad scene files: each error names the file, the object path and the field,
// and the running scene stays as it was.
#include "recording_components.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <random>

namespace pediachir::testing {
namespace {

namespace fs = std::filesystem;

// Feeds bad scene files to a running game and compares the error it gives back piece by piece.
// Each case is a row of data: the fixture writes its files into a temporary assets folder beside
// one good scene, and a single parameterised test loads the good scene, then the bad one. The bad
// scene is tried twice, by a direct load and by a request followed by a frame, and the text of the
// first error is what the log must hold after the second.
constexpr const char* good_scene = R"({
  "scene": "Bonne",
  "objects": [{ "name": "Present", "components": [{ "class": "Recorder", "fields": { "label": "bonne" } }] }]
})";

// One row of the table. Its members point to string literals, so a copied row stays valid. A row
// that sets extra_name must set extra_text too, because SetUp turns it into a std::string.
struct BadFile {
    const char* what;
    const char* scene;       // written as scenes/Cassee.json
    const char* file;        // expected in the error
    const char* where;       // expected object path and field ("" when none)
    const char* message;     // expected in the message
    const char* extra_name;  // another file under the assets folder, if any
    const char* extra_text;
};

// An output stream does not create folders, so they are made first. The stream is a temporary that
// closes at the end of its statement, so the text is fully written before a scene is loaded.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class SceneFileErrors : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        std::random_device seed;
        // The random numbers in the name give each case its own folder, so that cases running at
        // the same time do not overwrite each other's files.
        assets_ = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()) + std::to_string(seed()));
        write(assets_ / "scenes" / "Bonne.json", good_scene);
        write(assets_ / "scenes" / "Cassee.json", GetParam().scene);
        // The extra path starts at the assets folder: a file the scene includes as
        // common/Commun.json is written here as scenes/common/Commun.json.
        if (GetParam().extra_name) write(assets_ / GetParam().extra_name, GetParam().extra_text);
    }
    void TearDown() override {
        // With an error code to fill, remove_all reports a failed removal there instead of
        // throwing, so the clean-up cannot fail the case.
        std::error_code ignored;
        fs::remove_all(assets_, ignored);
    }
    fs::path assets_;
};

TEST_P(SceneFileErrors, AreReportedWithFileObjectAndFieldAndKeepTheRunningScene) {
    const BadFile& c = GetParam();
    TestGame g(assets_, register_recording_components);
    g.load("Bonne");
    g.frames(1);

    auto error = g.game().load_scene_now("Cassee");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, c.file);
    EXPECT_EQ(error->where, c.where);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    const std::string described = error->describe();
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // description begins with the file name and « : ».
    EXPECT_EQ(described.rfind(std::string(c.file) + " : ", 0), 0u) << described;

    EXPECT_EQ(g.scene().name, "Bonne");
    EXPECT_NE(g.scene().find("Present"), nullptr);
    // The platform's list of loads still has one entry after two calls, so the failed load was not
    // announced to it.
    EXPECT_EQ(g.platform.loads, (std::vector<std::string>{"Bonne"}));

    // Asked for while the game runs: logged, and the game goes on.
    g.log.lines.clear();
    g.game().request_scene_load("Cassee");
    g.frames(1);
    // The log was emptied just before, so comparing with a one-element list also shows that the
    // failure is logged once, in the same words as the direct load's describe().
    EXPECT_EQ(g.log.lines, (std::vector<std::string>{"Scène « Cassee » non chargée : " + described}));
    EXPECT_EQ(g.scene().name, "Bonne");
}

// Expected file for the rows whose error is reported against the scene itself. It begins with
// assets/ and not with the temporary folder's path. The two rows about a faulty or missing
// included file name that file instead.
constexpr const char* scene_file = "assets/scenes/Cassee.json";

// Where an error is placed depends on how far reading got. An object without a name has no path to
// give, so its place is empty; Case inside Menu gives « Menu/Case »; a bad component field adds
// the class; an object within a template begins with « modèle ». Some rows are well-formed but
// refer to the wrong thing: « model » set to « A » is refused although an object A exists, because
// that field looks among the templates.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileErrors,
    ::testing::Values(
        BadFile{"broken JSON", R"({"scene": "Cassee", "objects": [)", scene_file, "", "JSON invalide", nullptr, nullptr},
        BadFile{"not an object", R"([1, 2])", scene_file, "", "objet JSON attendu", nullptr, nullptr},
        BadFile{"unknown file key", R"({"scene": "Cassee", "object": []})", scene_file, "", "clé inconnue « object »",
                nullptr, nullptr},
        BadFile{"object without a name", R"({"objects": [{"tag": "T"}]})", scene_file, "", "objet sans « name »",
                nullptr, nullptr},
        BadFile{"unknown object key",
                R"({"objects": [{"name": "Menu", "children": [{"name": "Case", "colour": [1, 0, 0, 1]}]}]})",
                scene_file, "objet « Menu/Case »", "clé inconnue « colour »", nullptr, nullptr},
        BadFile{"wrong type of an object key", R"({"objects": [{"name": "A", "active": "oui"}]})", scene_file,
                "objet « A »", "active : booléen attendu", nullptr, nullptr},
        BadFile{"wrong position", R"({"objects": [{"name": "A", "position": [1]}]})", scene_file, "objet « A »",
                "position", nullptr, nullptr},
        BadFile{"bad colour", R"({"objects": [{"name": "A", "shape": {"fill": "#12"}}]})", scene_file, "objet « A »",
                "couleur « #12 » illisible", nullptr, nullptr},
        BadFile{"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Fantome"}]}]})", scene_file,
                "objet « A »", "classe de composant inconnue « Fantome »", nullptr, nullptr},
        BadFile{"unknown component field",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"Etiquette": "x"}}]}]})",
                scene_file, "objet « A » : composant Target", "champ inconnu « Etiquette »", nullptr, nullptr},
        BadFile{"wrong type of a component field",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"label": 3}}]}]})",
                scene_file, "objet « A » : composant Target", "champ « label » : texte attendu", nullptr, nullptr},
        BadFile{"integer field given a fraction",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"count": 1.5}}]}]})",
                scene_file, "objet « A » : composant Target", "champ « count » : entier attendu", nullptr, nullptr},
        BadFile{"run-time field set in the scene",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"clicks": 2}}]}]})",
                scene_file, "objet « A » : composant Target", "champ « clicks » : état interne", nullptr, nullptr},
        BadFile{"dangling reference",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"other": "Absent"}}]}]})",
                scene_file, "objet « A » : composant Target", "champ « other » : aucun objet nommé « Absent »", nullptr,
                nullptr},
        BadFile{"template reference to a scene object",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"model": "A"}}]}]})",
                scene_file, "objet « A » : composant Target", "champ « model » : aucun modèle nommé « A »", nullptr,
                nullptr},
        BadFile{"button reference to an object without a button",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"button": "A"}}]}]})",
                scene_file, "objet « A » : composant Target", "champ « button » : l'objet « A » n'a pas de bouton",
                nullptr, nullptr},
        BadFile{"duplicate name behind a reference",
                R"({"objects": [{"name": "P", "children": [{"name": "X"}]}, {"name": "Q", "children": [{"name": "X"}]},
                                {"name": "A", "components": [{"class": "Target", "fields": {"other": "X"}}]}]})",
                scene_file, "objet « A » : composant Target", "plusieurs objets nommés « X »", nullptr, nullptr},
        BadFile{"duplicate template name",
                R"({"templates": [{"name": "Bravo"}, {"name": "Bravo"}],
                    "objects": [{"name": "A", "components": [{"class": "Target", "fields": {"model": "Bravo"}}]}]})",
                scene_file, "objet « A » : composant Target", "plusieurs objets nommés « Bravo »", nullptr, nullptr},
        BadFile{"unknown operation", R"({"objects": [{"name": "B", "size": [10, 10], "button": {"onclick": "Target.Rien"}}]})",
                scene_file, "objet « B »", "la classe Target n'a pas d'opération « Rien »", nullptr, nullptr},
        BadFile{"unknown class of a binding",
                R"({"objects": [{"name": "B", "size": [10, 10], "button": {"onclick": "Fantome.Touch"}}]})", scene_file,
                "objet « B »", "onclick : classe inconnue « Fantome »", nullptr, nullptr},
        BadFile{"binding without its argument",
                R"({"objects": [{"name": "B", "size": [10, 10], "button": {"onclick": "Target.TouchWith"}}]})",
                scene_file, "objet « B »", "Target.TouchWith demande un argument", nullptr, nullptr},
        BadFile{"error inside a template", R"({"templates": [{"name": "Bravo", "children": [{"name": "T", "size": "grand"}]}]})",
                scene_file, "modèle « Bravo/T »", "taille [largeur, hauteur] attendue", nullptr, nullptr},
        BadFile{"missing text key", R"({"texts": ["texts/T.json"], "objects": [{"name": "A", "text": "@Absent"}]})",
                scene_file, "objet « A »", "texte « @Absent » absent", "texts/T.json", R"({"Titre": "PédiaChir"})"},
        BadFile{"error in an included file", R"({"include": ["common/Commun.json"], "objects": [{"name": "A"}]})",
                "assets/scenes/common/Commun.json", "objet « Son »", "clé inconnue « volume »", "scenes/common/Commun.json",
                R"({"objects": [{"name": "Son", "volume": 1}]})"},
        BadFile{"missing included file", R"({"include": ["common/Absent.json"]})", "assets/scenes/common/Absent.json", "",
                "fichier introuvable", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<BadFile>& param) {
        // GoogleTest takes only letters, digits and underscores in these names, so « broken JSON »
        // becomes brokenJSON. Descriptions must still differ once spaces and punctuation are gone,
        // since duplicate names are refused.
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Counterpart of the duplicate-name row: with two objects called X, « X » alone is refused but «
// Q/X » picks one. Only the X under Q has the tag Voulu, so the tag shows which one was reached.
TEST(SceneFileReferences, APathTellsApartObjectsOfTheSameName) {
    std::random_device seed;
    const fs::path assets = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()));
    write(assets / "scenes" / "Chemins.json", R"({"objects": [
        {"name": "P", "children": [{"name": "X"}]}, {"name": "Q", "children": [{"name": "X", "tag": "Voulu"}]},
        {"name": "A", "components": [{"class": "Target", "fields": {"other": "Q/X"}}]}]})");
    TestGame g(assets, register_recording_components);
    g.load("Chemins");
    const ObjectRef other = g.game().first_component<Target>()->other;
    ASSERT_NE(g.scene().get(other), nullptr);
    EXPECT_EQ(g.scene().get(other)->tag, "Voulu");
    fs::remove_all(assets);
}

} // namespace
} // namespace pediachir::testing
