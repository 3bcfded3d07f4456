// Bad scene files: each error names the file, the object path and the field,
// and the running scene stays as it was.
#include "recording_components.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <random>

namespace pediachir::testing {
namespace {

namespace fs = std::filesystem;

// The scene that has to survive each failed load. Its object name "Present" is looked up after the
// failure, so renaming it here means changing that lookup too.
constexpr const char* good_scene = R"({
  "scene": "Bonne",
  "objects": [{ "name": "Present", "components": [{ "class": "Recorder", "fields": { "label": "bonne" } }] }]
})";

// One row of the table at the end of the parameterised test. Rows are filled by position, so a new
// field has to go last or the rows have to change with it. The pointers refer to string literals,
// which live as long as the program, so copying a row into the test generator keeps them valid.
struct BadFile {
    // Becomes the test's name once its spaces and signs are dropped. Two rows must still differ
    // after that: GoogleTest refuses two parameters with the same name.
    const char* what;
    const char* scene;       // written as scenes/Cassee.json
    // Compared whole. It is often Cassee.json, but a fault found inside an included part is
    // reported against that part, as with common/Commun.json.
    const char* file;        // expected in the error
    // Compared whole, not searched for. Nested objects are joined with a slash, as in "Menu/Case",
    // and a component's class follows the object's path.
    const char* where;       // expected object path and field ("" when none)
    // A fragment is enough, so a row can quote the telling words and leave out the rest of the
    // sentence.
    const char* message;     // expected in the message
    // Relative to the assets folder, so a part is written as "scenes/common/P.json" although a
    // scene includes it as "common/P.json". When null, no file is written and extra_text is not
    // read.
    const char* extra_name;  // another file under the assets folder, if any
    const char* extra_text;
};

// Makes the missing parent folders first, since opening a stream does not create them. Folders
// that already exist are no error, so several files can go into one folder in any order.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the line ends as given, and some rows expect a line number. The stream is
    // a temporary, destroyed at the end of the statement, so the file is flushed and closed before
    // a game reads it.
    std::ofstream(file, std::ios::binary) << text;
}

// Gives each row its own assets folder, holding the good scene, the row's bad scene and at most
// one extra file. Nothing written for one row can change the result of another.
class SceneFileErrors : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        std::random_device seed;
        // Two random numbers make a clash of names unlikely when several test processes share the
        // temporary folder.
        assets_ = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()) + std::to_string(seed()));
        write(assets_ / "scenes" / "Bonne.json", good_scene);
        write(assets_ / "scenes" / "Cassee.json", GetParam().scene);
        // The null check matters: joining a path with a null pointer is undefined. The row for a
        // missing included file relies on nothing being written here.
        if (GetParam().extra_name) write(assets_ / GetParam().extra_name, GetParam().extra_text);
    }
    // Runs after a failed ASSERT too, so the folder goes in either case. The TestGame is local to
    // the test body and is already destroyed by then.
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test whose checks passed.
        fs::remove_all(assets_, ignored);
    }
    fs::path assets_;
};

// Tries the same bad scene by both routes, first the direct call that returns the error, then the
// request handled during a frame. The good scene is loaded first so that there is a running scene
// to lose.
TEST_P(SceneFileErrors, AreReportedWithFileObjectAndFieldAndKeepTheRunningScene) {
    const BadFile& c = GetParam();
    TestGame g(assets_, register_recording_components);
    g.load("Bonne");
    g.frames(1);

    auto error = g.game().load_scene_now("Cassee");
    // Has to be an ASSERT: the next lines read through the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, c.file);
    EXPECT_EQ(error->where, c.where);
    // The whole message is printed on failure, because a search that finds nothing would otherwise
    // show just two positions.
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    const std::string described = error->describe();
    // Searching backwards from position 0 can match nowhere but at the start, so this is a test
    // for a prefix: the described error must open with the file and " : ".
    EXPECT_EQ(described.rfind(std::string(c.file) + " : ", 0), 0u) << described;

    EXPECT_EQ(g.scene().name, "Bonne");
    EXPECT_NE(g.scene().find("Present"), nullptr);
    // The list is compared whole. A failed load must not be announced to the platform, so "Cassee"
    // may not appear after "Bonne".
    EXPECT_EQ(g.platform.loads, (std::vector<std::string>{"Bonne"}));

    // Asked for while the game runs: logged, and the game goes on.
    g.log.lines.clear();
    // The request returns no error to look at. The frame that follows handles it, and the log is
    // where the failure shows. The log was emptied just before so that the comparison below can
    // demand exactly one line.
    g.game().request_scene_load("Cassee");
    g.frames(1);
    // Built from the description returned by the direct call, so the two routes have to word the
    // same failure in the same way.
    EXPECT_EQ(g.log.lines, (std::vector<std::string>{"Scène « Cassee » non chargée : " + described}));
    EXPECT_EQ(g.scene().name, "Bonne");
}

// Errors begin with "assets/" whatever the real folder is called. Here the folder has a random
// name in the temporary directory, and the expected path does not depend on it.
constexpr const char* scene_file = "assets/scenes/Cassee.json";

// Paths in "include" start from the scenes folder, not from the file that holds them, while paths
// in "texts" start from the assets folder. In the cycle row, Cassee.json includes
// common/Boucle.json, whose "Cassee.json" means scenes/Cassee.json again. The error is reported in
// Boucle.json, where the loop closes. Faults found while applying an override, by contrast, are
// reported in the including scene, with the include and the override named before the object.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileErrors,
    ::testing::Values(
        BadFile{"broken JSON", "{\"scene\": \"Cassee\",\n \"objects\": [", scene_file, "ligne 2",
                "crochet « ] » manquant en fin de fichier : la liste ouverte ligne 2 n'est pas fermée", nullptr, nullptr},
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
        BadFile{"label naming a missing text", R"({"objects": [{"name": "Son", "label": "@CouperLeSon"}]})", scene_file,
                "objet « Son »", "texte « @CouperLeSon » absent", nullptr, nullptr},
        BadFile{"unknown kind of announcement", R"({"objects": [{"name": "A", "announce": "toujours"}]})", scene_file,
                "objet « A »", "announce : « status », « question » ou « verdict » attendu", nullptr, nullptr},
        BadFile{"heading of no level the page has", R"({"objects": [{"name": "A", "text": "Titre", "heading": 4}]})", scene_file,
                "objet « A »", "heading : 1, 2 ou 3 attendu", nullptr, nullptr},
        BadFile{"states that are no object", R"({"objects": [{"name": "Son", "states": ["son activé"]}]})", scene_file,
                "objet « Son »", "states : objet", nullptr, nullptr},
        BadFile{"aim region with too short an outline",
                R"({"objects": [{"name": "Corps", "aim": {"outside": "dehors", "role": "image",
                    "regions": [{"label": "ventre", "outline": [[0, 0], [1, 1]]}]}}]})",
                scene_file, "objet « Corps »", "« ventre » : au moins trois points", nullptr, nullptr},
        BadFile{"picture answered by a place whose words for outside its places are not a text",
                R"({"objects": [{"name": "Corps", "aim": {"outside": 3, "role": "image", "regions": []}}]})", scene_file,
                "objet « Corps »", "aim.outside : texte attendu", nullptr, nullptr},
        BadFile{"check box without the words of its unchecked state",
                R"({"objects": [{"name": "Case", "checkbox": {"mark": "Coche", "checked": "coché"}}]})", scene_file,
                "objet « Case »", "checkbox.unchecked : texte attendu", nullptr, nullptr},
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
        BadFile{"null component reference",
                R"({"objects": [{"name": "A", "components": [{"class": "Follower", "fields": {"leader": null}}]}]})",
                scene_file, "objet « A » : composant Follower", "champ « leader » : nom d'un objet portant un composant Target",
                nullptr, nullptr},
        BadFile{"include climbing out of the assets folder", R"({"include": ["../../../../../../etc/passwd"]})", scene_file,
                "", "« include » : le chemin « ../../../../../../etc/passwd » sort du dossier des ressources", nullptr,
                nullptr},
        BadFile{"include by an absolute path", R"({"include": ["/etc/passwd"]})", scene_file, "",
                "le chemin « /etc/passwd » sort du dossier des ressources", nullptr, nullptr},
        BadFile{"texts by an absolute path", R"({"texts": ["/etc/passwd"]})", scene_file, "",
                "« texts » : le chemin « /etc/passwd » sort du dossier des ressources", nullptr, nullptr},
        BadFile{"texts climbing out through a subfolder", R"({"texts": ["texts/../../secret.json"]})", scene_file, "",
                "le chemin « texts/../../secret.json » sort du dossier des ressources", nullptr, nullptr},
        BadFile{"include cycle", R"({"include": ["common/Boucle.json"]})", "assets/scenes/common/Boucle.json", "",
                "inclusion en boucle de « scenes/Cassee.json »", "scenes/common/Boucle.json",
                R"({"include": ["Cassee.json"]})"},
        BadFile{"wrong value set by an override",
                R"({"objects": [{"include": "common/P.json", "override": {"A": {"position": "loin"}}}]})", scene_file,
                "inclusion « common/P.json » : surcharge « A » : objet « A »", "position : position [x, y]",
                "scenes/common/P.json", R"({"objects": [{"name": "A", "position": [1, 2]}]})"},
        BadFile{"wrong object added by an override",
                R"({"objects": [{"include": "common/P.json", "override": {"A": {"children": [{"name": "B", "size": "grand"}]}}}]})",
                scene_file, "inclusion « common/P.json » : surcharge « A » : children : objet « A/B »",
                "taille [largeur, hauteur] attendue", "scenes/common/P.json", R"({"objects": [{"name": "A"}]})"},
        BadFile{"wrong component field set by an override",
                R"({"include": [{"include": "common/P.json", "override": {"A": {"components": [{"fields": {"label": 3}}]}}}]})",
                scene_file, "inclusion « common/P.json » : surcharge « A » : components : objet « A » : composant Target",
                "champ « label » : texte attendu", "scenes/common/P.json",
                R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"label": "bon"}}]}]})"},
        BadFile{"override of an object the part does not have",
                R"({"objects": [{"include": "common/P.json", "override": {"A/Absent": {"active": false}}}]})", scene_file,
                "inclusion « common/P.json » : surcharge « A/Absent »", "la partie n'a pas d'objet « A/Absent »",
                "scenes/common/P.json", R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})"},
        BadFile{"override of more components than the part has",
                R"({"objects": [{"include": "common/P.json", "override": {"A": {"components": [{}, {}]}}}]})", scene_file,
                "inclusion « common/P.json » : surcharge « A » : components", "la partie a 1 composant(s) à cet objet",
                "scenes/common/P.json", R"({"objects": [{"name": "A", "components": [{"class": "Target"}]}]})"},
        BadFile{"template named by an include that is not a root of the part",
                R"({"objects": [{"include": "common/P.json", "templates": ["B"]}]})", scene_file,
                "inclusion « common/P.json » : templates", "la partie n'a pas d'objet « B » à sa racine",
                "scenes/common/P.json", R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})"},
        BadFile{"parameter the part does not have", R"({"include": [{"include": "common/P.json", "with": {"cases": 4}}]})",
                scene_file, "inclusion « common/P.json » : with",
                "paramètre inconnu « cases » (paramètres de la partie : panneau)", "scenes/common/P.json",
                R"({"parameters": {"panneau": "Menu"}, "objects": [{"name": "${panneau}"}]})"},
        BadFile{"parameter left without its value", R"({"include": ["common/P.json"]})", scene_file,
                "inclusion « common/P.json »", "paramètre « cases » à donner dans « with »", "scenes/common/P.json",
                R"({"parameters": {"cases": null}, "objects": []})"},
        BadFile{"unknown key of an include", R"({"include": [{"include": "common/P.json", "overrides": {}}]})", scene_file,
                "inclusion « common/P.json »", "clé inconnue « overrides »", "scenes/common/P.json", R"({"objects": []})"},
        BadFile{"condition that is not a comparison", R"({"include": [{"include": "common/P.json", "with": {"cases": "beaucoup"}}]})",
                "assets/scenes/common/P.json", "objet « Case5 » : if", "comparaison de deux nombres attendue",
                "scenes/common/P.json", R"({"parameters": {"cases": 4}, "objects": [{"name": "Case5", "if": "${cases} >= 5"}]})"},
        BadFile{"unknown parameter in a part", R"({"include": ["common/P.json"]})", "assets/scenes/common/P.json",
                "objet « A »", "paramètre inconnu « image » (la partie n'a pas de paramètres)", "scenes/common/P.json",
                R"({"objects": [{"name": "A", "sprite": "${image}"}]})"},
        BadFile{"part that places itself", R"({"objects": [{"include": "common/Boucle.json", "position": [1, 1]}]})",
                "assets/scenes/common/Boucle.json", "", "inclusion en boucle de « scenes/common/Boucle.json »",
                "scenes/common/Boucle.json", R"({"objects": [{"name": "A"}, {"include": "common/Boucle.json"}]})"},
        BadFile{"missing included file", R"({"include": ["common/Absent.json"]})", "assets/scenes/common/Absent.json", "",
                "fichier introuvable", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<BadFile>& param) {
        // GoogleTest accepts letters, digits and underscores in a parameter's name, so the rest is
        // dropped: "unknown file key" becomes "unknownfilekey" and "broken JSON" becomes
        // "brokenJSON".
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for letters outside ASCII.
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Nesting far beyond any real scene: refused with its line, before any
// recursive walk over the document could run out of stack.
TEST(SceneFileNesting, DeepNestingIsRefusedWithTheLineWhereItGoesTooDeep) {
    // Holds strings rather than pointers, unlike the table above, because these documents are
    // built at run time.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    std::string children = R"({"objects": [)";
    for (int i = 0; i < 10000; ++i) children += R"({"name": "N", "children": [)";
    // Closes in the reverse order of opening, list before object. The document is well formed, so
    // its depth is the one reason left to refuse it.
    for (int i = 0; i < 10000; ++i) children += "]}";
    children += "]}";
    std::string arrays = R"({"objects": [{"name": "A", "components": [{"class": "Target", "fields": {"label":
)" + std::string(200000, '[') + std::string(200000, ']') + "}}]}]}";
    // The expected texts stop inside the parenthesis, since they are searched for as fragments.
    // What follows the limit in the message is left free.
    const std::vector<Case> cases{
        {"children", children, "imbrication trop profonde à la ligne 1 (plus de 200 niveaux"},
        {"field value", arrays, "imbrication trop profonde à la ligne 2 (plus de 200 niveaux"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, since both cases run through the same lines.
        SCOPED_TRACE(c.what);
        std::random_device seed;
        const fs::path assets = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()));
        write(assets / "scenes" / "Profonde.json", c.text);
        TestGame g(assets, register_recording_components);
        auto error = g.game().load_scene_now("Profonde");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->file, "assets/scenes/Profonde.json");
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
        fs::remove_all(assets);
    }
}

// Brackets inside texts are not nesting, and real depth up to the limit loads.
// A part that places another twenty times, placed twenty times itself: far
// more copies than any scene makes, refused before they pile up.
TEST(SceneFileParts, EndlessCopiesOfPartsAreRefused) {
    std::random_device seed;
    const fs::path assets = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()));
    // Builds a file that places the given part twenty times. These includes stand in the list of
    // objects, where each one places a copy, unlike the top-level includes of a shared part, which
    // is read once.
    auto twenty = [](const std::string& part) {
        std::string list;
        // The separator goes before each entry but the first, so the list has no trailing comma,
        // which JSON does not allow.
        for (int i = 0; i < 20; ++i) list += (i ? ", " : "") + std::string(R"({"include": ")") + part + R"("})";
        return R"({"objects": [)" + list + "]}";
    };
    // Twenty copies of A would stay within the limit of 256. With the twenty B that each of them
    // places, the total would be 20 + 20 × 20 = 420, so the copy that goes too far is a B.
    write(assets / "scenes" / "Copies.json", twenty("common/A.json"));
    write(assets / "scenes" / "common" / "A.json", twenty("common/B.json"));
    // Ends the chain with a plain object. No file leads back to itself, so the refusal has to come
    // from the count of copies and not from the check for loops.
    write(assets / "scenes" / "common" / "B.json", R"({"objects": [{"name": "B"}]})");
    TestGame g(assets, register_recording_components);
    auto error = g.game().load_scene_now("Copies");
    ASSERT_TRUE(error.has_value());
    // The error belongs to A.json, which holds the include that was refused, and not to the scene
    // that was asked for or to B.json.
    EXPECT_EQ(error->file, "assets/scenes/common/A.json");
    // There is no object to name yet when a part is refused, so the place is given by the include
    // itself.
    EXPECT_EQ(error->where, "inclusion « common/B.json »");
    EXPECT_NE(error->message.find("plus de 256 copies de parties"), std::string::npos) << error->message;
    fs::remove_all(assets);
}

TEST(SceneFileNesting, BracketsInTextsAndModerateDepthLoad) {
    std::random_device seed;
    const fs::path assets = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()));
    // 60 × 3 levels of objects and lists, plus the file's own: under the limit.
    std::string balanced = R"({"objects": [)";
    // Each turn opens one object and one list. With the two brackets of the file and the innermost
    // object, the deepest bracket level is 2 + 2 × 60 + 1 = 123, below 200.
    for (int i = 0; i < 60; ++i) balanced += R"({"name": "N", "children": [)";
    // Twelve opening brackets with no partner, and an escaped quote among them. Code that took
    // that quote for the end of the text would count the last four brackets as nesting.
    balanced += R"({"name": "Fond", "tag": "[[[[{{{{\"[[[["})";
    for (int i = 0; i < 60; ++i) balanced += "]}";
    balanced += "]}";
    write(assets / "scenes" / "Profonde.json", balanced);
    TestGame g(assets, register_recording_components);
    g.load("Profonde");
    ASSERT_NE(g.scene().find("Fond"), nullptr);
    // The backslash belongs to the JSON and is gone after reading: the tag holds the quote alone,
    // with all twelve brackets around it.
    EXPECT_EQ(g.scene().find("Fond")->tag, "[[[[{{{{\"[[[[");
    fs::remove_all(assets);
}

// A file that two others include is a shared part, read once: its objects
// are not doubled and nothing is taken for a cycle.
TEST(SceneFileIncludes, AFileIncludedTwiceIsReadOnce) {
    std::random_device seed;
    const fs::path assets = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()));
    // Two branches that meet again in D.json. D is reached a second time through C, after B has
    // finished with it, which is what separates a shared part from a loop.
    write(assets / "scenes" / "Losange.json", R"({"include": ["parts/B.json", "parts/C.json"], "objects": [{"name": "A"}]})");
    write(assets / "scenes" / "parts" / "B.json", R"({"include": ["parts/D.json"], "objects": [{"name": "B"}]})");
    write(assets / "scenes" / "parts" / "C.json", R"({"include": ["parts/D.json"], "objects": [{"name": "C"}]})");
    // E refers to D by its bare name. Were D.json read twice, two objects would be called "D" and
    // the reference would be refused as ambiguous, so the load itself checks the sharing.
    write(assets / "scenes" / "parts" / "D.json",
          R"({"objects": [{"name": "D"}, {"name": "E", "components": [{"class": "Target", "fields": {"other": "D"}}]}]})");
    TestGame g(assets, register_recording_components);
    g.load("Losange");
    std::vector<std::string> names;
    for (ObjectId r : g.scene().roots()) names.push_back(g.scene().get(r)->name);
    // Included objects come before the file's own, in the order of the includes. B.json first
    // brings in D and E, then adds B. C.json finds D.json already read and adds C alone, and A
    // comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"D", "E", "B", "C", "A"}));
    fs::remove_all(assets);
}

TEST(SceneFileReferences, APathTellsApartObjectsOfTheSameName) {
    std::random_device seed;
    const fs::path assets = fs::temp_directory_path() / ("pediachir-scenes-" + std::to_string(seed()));
    // The bare name "X" would be refused here, as two objects bear it. "Q/X" picks the second one,
    // so taking the first match in tree order would give the wrong object.
    write(assets / "scenes" / "Chemins.json", R"({"objects": [
        {"name": "P", "children": [{"name": "X"}]}, {"name": "Q", "children": [{"name": "X", "tag": "Voulu"}]},
        {"name": "A", "components": [{"class": "Target", "fields": {"other": "Q/X"}}]}]})");
    TestGame g(assets, register_recording_components);
    g.load("Chemins");
    const ObjectRef other = g.game().first_component<Target>()->other;
    // Checks that the reference was turned into a live object before its tag is read on the next
    // line.
    ASSERT_NE(g.scene().get(other), nullptr);
    // Both candidates are named "X", so the name would prove nothing. The tag is set on the one
    // under Q alone.
    EXPECT_EQ(g.scene().get(other)->tag, "Voulu");
    fs::remove_all(assets);
}

// A chain of includes far deeper than any scene stops at the limit, naming
// the file and the include, rather than running the loader out of stack.
TEST(SceneFileLimits, AnIncludeChainDeeperThanTheLimitIsNamedAndRefused) {
    std::random_device seed;
    const fs::path assets = fs::temp_directory_path() / ("pediachir-chain-" + std::to_string(seed()));
    write(assets / "scenes" / "Bonne.json", good_scene);
    // Far above the limit, so that a loader following the chain by recursion without counting
    // would go 20,000 calls deep.
    constexpr int links = 20000;
    write(assets / "scenes" / "Chaine.json", R"({"scene": "Chaine", "include": ["c/0.json"]})");
    // File i includes file i + 1. The paths begin with "c/" even though the files are in that
    // folder already, because they are resolved from the scenes folder.
    for (int i = 0; i < links; ++i)
        write(assets / "scenes" / "c" / (std::to_string(i) + ".json"),
              R"({"include": ["c/)" + std::to_string(i + 1) + R"(.json"]})");
    // The last link exists and is an empty object, so the chain has an end: neither a missing file
    // nor a loop can be the cause of the error.
    write(assets / "scenes" / "c" / (std::to_string(links) + ".json"), "{}");
    TestGame g(assets, register_recording_components);
    g.load("Bonne");
    const auto error = g.game().load_scene_now("Chaine");
    ASSERT_TRUE(error.has_value());
    // The scene's own file is the first of the 64.
    EXPECT_EQ(error->describe(), "assets/scenes/c/62.json : inclusion de « scenes/c/63.json » au-delà de 64 fichiers "
                                 "inclus l'un dans l'autre");
    EXPECT_EQ(g.scene().name, "Bonne");
    fs::remove_all(assets);
}

// Only the scene's own file was checked once: a named pipe among its
// includes or texts must not block the load for ever.
TEST(SceneFileLimits, ANamedPipeAsAnIncludeOrTextsIsRefused) {
    std::random_device seed;
    const fs::path assets = fs::temp_directory_path() / ("pediachir-fifo-" + std::to_string(seed()));
    write(assets / "scenes" / "Bonne.json", good_scene);
    write(assets / "scenes" / "ParInclusion.json", R"({"scene": "ParInclusion", "include": ["common/Tube.json"]})");
    write(assets / "scenes" / "ParTextes.json", R"({"scene": "ParTextes", "texts": ["texts/Tube.json"]})");
    // The folders are made by hand because mkfifo does not create them, and the helper that does
    // would write an ordinary file.
    fs::create_directories(assets / "scenes" / "common");
    fs::create_directories(assets / "texts");
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
    // loader that opened it would hang the test rather than fail it. Mode 0600 lets the owner
    // read, so the refusal is about the kind of file and not about its permissions.
    ASSERT_EQ(::mkfifo((assets / "scenes" / "common" / "Tube.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((assets / "texts" / "Tube.json").c_str(), 0600), 0);
    TestGame g(assets, register_recording_components);
    g.load("Bonne");
    // Pairs each scene with the file its error must name. The two paths show the different
    // starting folders, scenes for includes and the assets folder for texts. The literals become
    // const char* in both pairs, so the list has a single element type.
    for (const auto& [scene, file] : {std::pair{"ParInclusion", "assets/scenes/common/Tube.json"},
                                      std::pair{"ParTextes", "assets/texts/Tube.json"}}) {
        SCOPED_TRACE(scene);
        const auto error = g.game().load_scene_now(scene);
        ASSERT_TRUE(error.has_value());
        // Compared in full: the kind of file is the whole complaint, with no object path between
        // the file and the message.
        EXPECT_EQ(error->describe(), std::string(file) + " : pas un fichier ordinaire (tube nommé, périphérique ou dossier) : non lu");
    }
    // Checked once after both attempts, which is enough because either one replacing the scene
    // would show here.
    EXPECT_EQ(g.scene().name, "Bonne");
    fs::remove_all(assets);
}

} // namespace
} // namespace pediachir::testing
