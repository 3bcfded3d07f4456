// The answer keys of every condition, read from their sheets, against box combinations.
#include "pathology/answer_key.hpp"
#include "pathology/pathology_sheet.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace pediachir::testing {
namespace {

// Checks the sheets from two sides: what their keys accept, and how a damaged sheet is reported.
// Each KeyCase loads the real sheet of its condition, picks one key and has it judge a set of
// boxes. Each Typo copies a real sheet into a temporary folder with one piece of text replaced,
// and expects loading it to fail with a message naming the file and the entry. The last tests
// cover a missing file and a sheet too broken to parse. Boxes are numbered from 1 in the cases and
// from 0 in BoxStates, so ticked({2}) sets index 1 and ticked({}) leaves them all unticked.
BoxStates ticked(std::initializer_list<int> boxes) {
    BoxStates s{};
    for (int n : boxes) s[n - 1] = true;
    return s;
}

// One judgement to check. The test's name is built from all four fields, and googletest wants
// names to be unique, so the same case cannot be listed twice.
struct KeyCase {
    const char* pathologie;
    const char* question;  // "CestQuoi", "QuelsSignes", "QuelleSurveillance"
    BoxStates boxes;
    bool right;
};

// Whatever is not one of the first two names gets the monitoring key, so the spelling in a KeyCase
// matters. The result refers into the sheet, which must outlive it.
const AnswerKey& key_of(const PathologySheet& s, const std::string& q) {
    return q == "CestQuoi" ? s.definition_key : q == "QuelsSignes" ? s.signs_key : s.monitoring_key;
}

// googletest finds this by overload and prints it for a failed case instead of the struct's raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.pathologie << " " << c.question; }

class Keys : public ::testing::TestWithParam<KeyCase> {};

// "Appendicectomie_QuelsSignes_234_juste": the condition, the question, the ticked boxes, the verdict.
std::string key_case_name(const ::testing::TestParamInfo<KeyCase>& p) {
    std::string boxes;
    // Goes by index, so the name lists the boxes in rising order however the case wrote them.
    for (int i = 0; i < max_check_boxes; ++i)
        if (p.param.boxes[i]) boxes += std::to_string(i + 1);
    return std::string(p.param.pathologie) + "_" + p.param.question + "_" + (boxes.empty() ? "aucune" : boxes) + "_" +
           (p.param.right ? "juste" : "faux");
}

TEST_P(Keys, JudgeTheBoxes) {
    const KeyCase& c = GetParam();
    // The sheet is held in a local because key_of returns a reference into it.
    const auto sheet = load_pathology_sheet(game_assets(), c.pathologie);
    EXPECT_EQ(answer_is_right(key_of(*sheet, c.question), c.boxes), c.right);
}

// A right case with extra boxes shows which ones a key ignores, a wrong one which ones it forbids.
// For the appendicectomy monitoring key, {1, 4} and {1, 4, 6, 7} are right but {1, 4, 5} is wrong:
// 6 and 7 are not looked at, 5 must stay unticked.
INSTANTIATE_TEST_SUITE_P(Conditions, Keys, ::testing::Values(
    // Appendicectomy, the reference keys.
    KeyCase{"Appendicectomie", "CestQuoi", ticked({2}), true},
    KeyCase{"Appendicectomie", "CestQuoi", ticked({2, 5, 6, 7}), true},
    KeyCase{"Appendicectomie", "CestQuoi", ticked({2, 3}), false},
    KeyCase{"Appendicectomie", "CestQuoi", ticked({}), false},
    KeyCase{"Appendicectomie", "QuelsSignes", ticked({2, 3, 4}), true},
    KeyCase{"Appendicectomie", "QuelsSignes", ticked({1, 2, 3, 4}), false},
    KeyCase{"Appendicectomie", "QuelleSurveillance", ticked({1, 4}), true},
    KeyCase{"Appendicectomie", "QuelleSurveillance", ticked({1, 4, 6, 7}), true},
    KeyCase{"Appendicectomie", "QuelleSurveillance", ticked({1, 4, 5}), false},
    KeyCase{"Appendicectomie", "QuelleSurveillance", ticked({}), false},
    // Inguinal hernia: box 5 only matters to the monitoring key.
    KeyCase{"HernieInguinale", "CestQuoi", ticked({1, 5}), true},
    KeyCase{"HernieInguinale", "CestQuoi", ticked({2}), false},
    KeyCase{"HernieInguinale", "QuelsSignes", ticked({2, 5}), true},
    KeyCase{"HernieInguinale", "QuelleSurveillance", ticked({1, 4, 5}), false},
    // Intussusception: the signs key looks at all seven boxes.
    KeyCase{"InvaginationIntestinale", "QuelsSignes", ticked({1, 2, 3, 4, 5}), true},
    KeyCase{"InvaginationIntestinale", "QuelsSignes", ticked({1, 2, 3, 4, 5, 6}), false},
    KeyCase{"InvaginationIntestinale", "QuelsSignes", ticked({1, 2, 3, 4, 5, 7}), false},
    KeyCase{"InvaginationIntestinale", "QuelsSignes", ticked({1, 2, 3, 4}), false},
    KeyCase{"InvaginationIntestinale", "CestQuoi", ticked({2, 5, 6, 7}), true},
    // Intestinal occlusion.
    KeyCase{"OcclusionIntestinale", "CestQuoi", ticked({3, 4, 5, 6, 7}), true},
    KeyCase{"OcclusionIntestinale", "CestQuoi", ticked({2, 3, 4}), false},
    KeyCase{"OcclusionIntestinale", "QuelsSignes", ticked({1, 2, 4, 5}), true},
    KeyCase{"OcclusionIntestinale", "QuelsSignes", ticked({1, 2, 3, 4, 5}), false},
    KeyCase{"OcclusionIntestinale", "QuelleSurveillance", ticked({1, 4, 7}), true},
    // Pyloric stenosis: box 5 is not looked at by the signs key.
    KeyCase{"StenoseDuPylore", "CestQuoi", ticked({1}), true},
    KeyCase{"StenoseDuPylore", "QuelsSignes", ticked({1, 2, 3, 4, 5}), true},
    KeyCase{"StenoseDuPylore", "QuelsSignes", ticked({1, 2, 3}), false},
    KeyCase{"StenoseDuPylore", "QuelleSurveillance", ticked({1, 4, 5}), false}), key_case_name);

// A sheet a teacher has mistyped is refused with the file and the entry named.
struct Typo {
    // Must occur in the sheet exactly as written, line breaks and indentation included; only its
    // first occurrence is replaced.
    const char* from;
    const char* to;
    // A part of the expected message, not all of it. What stands before its first " : " also gives
    // the test its name.
    const char* error;
    // Last, so that entries about the default sheet can leave it out.
    const char* pathologie = "Appendicectomie";
};

// Declared ahead because the list of typos below uses it before its definition.
std::string typo_name(const ::testing::TestParamInfo<Typo>& p);
void PrintTo(const Typo& t, std::ostream* out) { *out << t.error; }

class BrokenSheet : public ::testing::TestWithParam<Typo> {
protected:
    void SetUp() override {
        // The process id keeps apart test processes running at the same time. Inside one process
        // the tests follow each other, each with a folder made anew and removed afterwards.
        dir_ = std::filesystem::temp_directory_path() / ("pediachir-sheet-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "pathologies");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Gives back a text in every outcome. "motif absent" (the sheet no longer contains the piece
    // to replace) and "accepté" (the typo went through) lack the file prefix the test looks for,
    // so both fail it and say why.
    std::string error_with(const Typo& typo) {
        const std::string file = std::string("pathologies/") + typo.pathologie + ".json";
        std::ifstream in(game_assets() / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find(typo.from);
        if (at == std::string::npos) return std::string("motif absent : ") + typo.from;
        text.replace(at, std::string(typo.from).size(), typo.to);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the sheet is loaded.
        std::ofstream(dir_ / file) << text;
        try {
            load_pathology_sheet(dir_, typo.pathologie);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "accepté";
    }
    std::filesystem::path dir_;
};

TEST_P(BrokenSheet, NamesTheFileAndTheEntry) {
    const std::string error = error_with(GetParam());
    // rfind from position 0 can only match at the very start. The message says "assets/" although
    // the sheet was read from the temporary folder.
    EXPECT_EQ(error.rfind(std::string("assets/pathologies/") + GetParam().pathologie + ".json : ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Entries that test a key the sheet does not have insert it just before "clé CestQuoi", which
// keeps the JSON valid, so that the sheet's own checks are what refuse it.
INSTANTIATE_TEST_SUITE_P(Typos, BrokenSheet, ::testing::Values(
    Typo{"\"clé CestQuoi\": [\n    \"non coché\"", "\"clé CestQuoi\": [\n    \"non coche\"",
         "« clé CestQuoi » : case 1 : « coché », « non coché » ou « — » attendu, trouvé « non coche »"},
    Typo{"\"gyrophare du résumé\": [", "\"gyrophare du résumé\": [1, ", "« gyrophare du résumé » : position [x, y, z] attendue"},
    Typo{"\"décalage des marques de résultat\": 137", "\"décalage des marques de résultat\": \"137\"",
         "« décalage des marques de résultat » : nombre attendu"},
    Typo{"\"NbEssaieMax\": 2", "\"NbEssaieMax\": \"2\"", "« NbEssaieMax » : entier attendu"},
    Typo{"\"au résultat de localisation\"", "\"plus tard\"", "« masquage de la question de localisation » : valeur attendue parmi"},
    Typo{"\"Pathologie\": \"Appendicectomie\"", "\"Pathologie\": \"Appendicite\"", "« Pathologie » : « Appendicectomie » attendu"},
    Typo{"\"clé CestQuoi\": [", "\"ordre des cases CestQuoi\": [2, 4, 2, 1],\n  \"clé CestQuoi\": [",
         "« ordre des cases CestQuoi » : case 2 nommée deux fois"},
    Typo{"\"clé CestQuoi\": [", "\"ordre des cases CestQuoi\": [5, 4, 2, 1],\n  \"clé CestQuoi\": [",
         "« ordre des cases CestQuoi » : les cases 1 à 4, chacune une fois, attendues"},
    Typo{"\"clé CestQuoi\": [", "\"ordre des cases QuelsSignes\": [\"3\", 1, 4, 2],\n  \"clé CestQuoi\": [",
         "« ordre des cases QuelsSignes » : numéros de cases de 1 à 7 attendus"},
    Typo{"\"clé CestQuoi\": [", "\"ordre des cases QuelsSignes\": \"fixé\",\n  \"clé CestQuoi\": [",
         "« ordre des cases QuelsSignes » : « fixe » ou liste des numéros de cases"},
    Typo{"{", "[", ": ligne 2, colonne 15 : deux-points dans une liste"},
    Typo{"\"au résultat de localisation\"", "\"sans objet de localisation\"",
         "« masquage de la question de localisation » : « sans objet de localisation » va avec"},
    Typo{"\"à l'arrivée du schéma\"", "\"après l'explication de localisation\"",
         "« retrait de la figure » : « à l'arrivée du schéma » va avec", "Appendicite"},
    Typo{"\"schéma après\": 2", "\"schéma après\": -2", "« localisation sur un schéma » : « schéma après » : durée en secondes attendue",
         "Appendicite"},
    Typo{"\"absents\": [", "\"absents\": [\n    3,", "« absents » : liste de noms de champs attendue", "Appendicite"}), typo_name);

// Named after the entry the typo is in: "cle_CestQuoi", "NbEssaieMax"…
std::string typo_name(const ::testing::TestParamInfo<Typo>& p) {
    // "« clé CestQuoi » : case 1 : …" is cut to "« clé CestQuoi »" and, as the first in the list,
    // ends up as "cle_CestQuoi_0". The syntax error starts with a colon but has no space before
    // it, so the cut falls later and gives "ligne_2_colonne_15_10".
    std::string entry = std::string(p.param.error).substr(0, std::string(p.param.error).find(" : "));
    // An accented letter takes more than one byte, hence the replacement by its full length. Each
    // loop ends because the plain letter never contains the accented one.
    for (const auto& [accented, plain] : {std::pair{"é", "e"}, std::pair{"è", "e"}, std::pair{"à", "a"}})
        for (auto at = entry.find(accented); at != std::string::npos; at = entry.find(accented))
            entry.replace(at, std::string(accented).size(), plain);
    std::string name;
    // A run of other characters becomes a single underscore, and none is put at the start. The
    // cast is needed because isalnum is undefined for negative values, which the bytes of accented
    // letters can be.
    for (char c : entry)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (!name.empty() && name.back() != '_') name += '_';
    while (!name.empty() && name.back() == '_') name.pop_back();
    // The index keeps names unique when several typos concern the same entry, as with "ordre des
    // cases CestQuoi".
    return name.empty() ? "entree" + std::to_string(p.index) : name + "_" + std::to_string(p.index);
}

TEST(Sheet, MissingFileIsNamed) {
    try {
        load_pathology_sheet(game_assets(), "Inconnue");
        // Reached only if loading returns instead of throwing.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "assets/pathologies/Inconnue.json : fichier introuvable ou illisible");
    }
}

// A sheet that is not JSON any more (a comma forgotten) still says which
// scene and controller it is for, so that its scene names the sheet's fault
// rather than an unknown controller; a key written twice is no guess.
TEST(Sheet, ThatDoesNotParseStillNamesItsSceneAndController) {
    const auto sheet = load_pathology_sheet(game_assets(), "Appendicectomie");
    std::ifstream in(game_assets() / "pathologies/Appendicectomie.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Finds the first comma ending a line after "figure" and joins the text on both sides of it:
    // the + 1 skips the comma and keeps the line break.
    const std::string broken = text.substr(0, text.find(",\n", text.find("\"figure\""))) +
                               text.substr(text.find(",\n", text.find("\"figure\"")) + 1);
    const auto dir = std::filesystem::temp_directory_path() / ("pediachir-salvage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "pathologies");
    // Each call overwrites the same file, so the result depends only on the text passed in.
    const auto salvaged_from = [&](const std::string& written) {
        std::ofstream(dir / "pathologies/Appendicectomie.json") << written;
        return salvage_sheet_identity(dir, "Appendicectomie");
    };

    const SheetIdentity found = salvaged_from(broken);
    EXPECT_EQ(found.scene, sheet->scene);
    EXPECT_EQ(found.controller_class, sheet->controller.class_name);
    // The scene key now stands twice in the text. Only that field is given up; the controller
    // class, written once, is still found.
    const SheetIdentity twice = salvaged_from(broken + "\"scène\": \"Autre\"\n");
    EXPECT_EQ(twice.scene, "");
    EXPECT_EQ(twice.controller_class, sheet->controller.class_name);
    // The checks above are EXPECT and not ASSERT, so a failed one does not skip this removal.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pediachir::testing
