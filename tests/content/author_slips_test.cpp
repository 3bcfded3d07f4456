// The content check after a teacher's slip in a file written by hand: a
// JSON mistake, a misspelt entry, a file or a text not there. Each gives one
// line, naming the file, the entry or the line, and what to do; nothing
// that only follows from it (a scene that cannot open, texts it would show).
// Lines are found in the game's own files, which a teacher may edit.
#include "content/content_check.hpp"
#include "game_components.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace pediachir::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parts the line printed must hold.
struct Expected {
    // where must begin the printed line, while message may stand anywhere in it.
    std::string where, message;
};

// make runs inside the test, on the copied folder, because the expected line is often worked out
// from the file's text before or after the edit.
struct AuthorSlip {
    const char* name;
    std::function<Expected(const fs::path& folder)> make;  // makes the slip in the copy, says what to expect
};

void PrintTo(const AuthorSlip& s, std::ostream* out) { *out << s.name; }

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

int line_at(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string line(int n) { return "ligne " + std::to_string(n); }

// Replaces the first `from` after `after` in the file; returns where it was in the text before.
std::size_t replace_in(const fs::path& file, const std::string& after, const std::string& from, const std::string& to) {
    std::string text = read(file);
    // An empty `after` is found at 0, so the search covers the whole file. An absent `after` gives
    // npos, which makes the outer find fail too; the expectation records it and replace then
    // throws.
    const std::size_t at = text.find(from, text.find(after));
    EXPECT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so a later read sees the whole new
    // text.
    std::ofstream(file, std::ios::binary) << text;
    return at;
}

// Each slip has to lead to a single problem. Where an edit keeps the newlines before it, a
// position gives the same line in the old and the new text, so an entry may use either.
const AuthorSlip slips[] = {
    {"KeyValueWithoutItsAccent",
     [](const fs::path& d) {
         const fs::path sheet = d / "pathologies/Appendicectomie.json";
         const std::string before = read(sheet);
         const json key = json::parse(before)["clé QuelsSignes"];
         // Boxes count from 1: in ["non coché", "coché"] the first match has index 1 and gives
         // case 2.
         const auto box = std::find(key.begin(), key.end(), "coché") - key.begin() + 1;
         // The quotes in the searched text keep "non coché" from matching, so this edits the same
         // box that was counted above.
         const std::size_t at = replace_in(sheet, "\"clé QuelsSignes\"", "\"coché\"", "\"coche\"");
         return Expected{"assets/pathologies/Appendicectomie.json : " + line(line_at(before, at)) + " : ",
                         "« clé QuelsSignes » : case " + std::to_string(box) +
                             " : « coché », « non coché » ou « — » attendu, trouvé « coche »"};
     }},
    {"EntryMisspelt",
     [](const fs::path& d) {
         const fs::path sheet = d / "pathologies/Appendicectomie.json";
         // One dropped letter makes the right key absent and leaves an unknown one; both belong in
         // one line, with the unknown key offered as the misspelling.
         const std::size_t at = replace_in(sheet, "", "\"consigne de localisation\"", "\"consigne de localistion\"");
         return Expected{"assets/pathologies/Appendicectomie.json : " + line(line_at(read(sheet), at)) + " : ",
                         "« consigne de localisation » : valeur manquante ; « consigne de localistion » est-elle cette clé mal écrite"};
     }},
    {"SheetCommaMissing",
     [](const fs::path& d) {
         const fs::path sheet = d / "pathologies/Appendicectomie.json";
         const std::string before = read(sheet);
         const std::size_t comma = before.find(",\n", before.find("\"figure\""));
         replace_in(sheet, "\"figure\"", ",\n", "\n");
         const int fix = line_at(before, comma);
         return Expected{"assets/pathologies/Appendicectomie.json : " + line(fix + 1) + " : ",
                         "virgule manquante après la valeur de la ligne " + std::to_string(fix)};
     }},
    {"SheetWordWithoutQuotes",
     [](const fs::path& d) {
         const fs::path sheet = d / "pathologies/Appendicectomie.json";
         const std::size_t at = replace_in(sheet, "\"clé QuelsSignes\"", "\"coché\"", "coché");
         return Expected{"assets/pathologies/Appendicectomie.json : " + line(line_at(read(sheet), at)) + ", colonne ",
                         "mot « coché » sans guillemets : écrire \"coché\""};
     }},
    {"SceneCommaMissing",
     [](const fs::path& d) {
         const fs::path scene = d / "scenes/AppendicectomieAccueil.json";
         const std::string before = read(scene);
         // The last comma before "objects" ends the preceding value; without it the error shows up
         // at the "objects" key, so the two expected lines are computed apart.
         const std::size_t objects = before.find("\"objects\""), comma = before.rfind(',', objects);
         std::ofstream(scene, std::ios::binary) << before.substr(0, comma) + before.substr(comma + 1);
         return Expected{"assets/scenes/AppendicectomieAccueil.json : " + line(line_at(before, objects)) + " : la scène ne se charge pas : ",
                         "virgule manquante après la valeur de la ligne " + std::to_string(line_at(before, comma))};
     }},
    {"TextsCommaMissing",
     [](const fs::path& d) {
         const fs::path texts = d / "texts/Appendicectomie.json";
         const std::string before = read(texts);
         const std::size_t comma = before.find(",\n");
         replace_in(texts, "", ",\n", "\n");
         const int fix = line_at(before, comma);
         return Expected{"assets/texts/Appendicectomie.json : " + line(fix + 1) + " : ",
                         "virgule manquante après la valeur de la ligne " + std::to_string(fix)};
     }},
    {"TextsNotClosed",
     [](const fs::path& d) {
         const fs::path texts = d / "texts/Appendicectomie.json";
         std::string text = read(texts);
         // Removing the last brace leaves the outer object open. The expected text relies on that
         // object opening on the file's first line.
         text.erase(text.rfind('}'));
         std::ofstream(texts, std::ios::binary) << text;
         return Expected{"assets/texts/Appendicectomie.json : ",
                         "accolade « } » manquante en fin de fichier : l'objet ouvert ligne 1 n'est pas fermé"};
     }},
    {"TextsFileMissing",
     [](const fs::path& d) {
         fs::remove(d / "texts/Appendicectomie.json");
         return Expected{"assets/texts/Appendicectomie.json : ", "fichier de textes introuvable, nommé dans « texts » de la scène"};
     }},
    {"TextKeyMissing",
     [](const fs::path& d) {
         const fs::path texts = d / "texts/Appendicectomie.json";
         json doc = json::parse(read(texts));
         // The file stays valid JSON, so what is reported is the scene text that refers to the
         // erased key; which scene is left open.
         doc.erase("QuelsSignes.Titre");
         std::ofstream(texts) << doc.dump(1);
         return Expected{"assets/scenes/", "texte « @QuelsSignes.Titre » absent : l'ajouter à assets/texts/Appendicectomie.json"};
     }},
    {"SpriteMissing",
     [](const fs::path& d) {
         // More than one place shows this sprite, yet one line is expected: the text cut off at
         // "nommé aussi à" goes on with the others.
         fs::remove(d / "sprites/Femme/Face.svg");
         return Expected{"assets/scenes/", "sprite « Femme/Face » introuvable : sprites/Femme/Face.svg (ou .png) à créer (nommé aussi à "};
     }},
    {"SheetMissing",
     [](const fs::path& d) {
         const fs::path sheet = d / "pathologies/Appendicectomie.json";
         // Parsed before the file goes, since the expected line quotes its scene and controller.
         const json doc = json::parse(read(sheet));
         fs::remove(sheet);
         const std::string scene = doc["scène"], controller = doc["contrôleur"];
         return Expected{"assets/scenes/" + scene + ".json : ",
                         "aucune fiche ne nomme le contrôleur « " + controller + " » : créer assets/pathologies/Appendicectomie.json (« contrôleur » : « " +
                             controller + " », « scène » : « " + scene + " »)"};
     }},
    {"SceneMissing",
     [](const fs::path& d) {
         const std::string scene = json::parse(read(d / "pathologies/Appendicectomie.json"))["scène"];
         fs::remove(d / "scenes" / (scene + ".json"));
         return Expected{"assets/pathologies/Appendicectomie.json : « scène » : ",
                         "scène « " + scene + " » introuvable : créer assets/scenes/" + scene + ".json"};
     }},
    {"IncludeMisnamed",
     [](const fs::path& d) {
         // Changes the folder in the first include path; the expected start ends at the folder,
         // leaving the part's own name open.
         replace_in(d / "scenes/StenoseDuPyloreAccueil.json", "\"include\"", "\"common/", "\"commun/");
         return Expected{"assets/scenes/commun/",
                         "partie de scène introuvable, nommée dans « include » de la scène « StenoseDuPyloreAccueil » : la créer"};
     }},
    {"PartOfScenesMissing",
     [](const fs::path& d) {
         fs::remove(d / "scenes/common/Question.json");
         return Expected{"assets/scenes/common/Question.json : ", "partie de scène introuvable, nommée dans « include »"};
     }},
    {"PublishersAddressKeyWithoutQuotes",
     [](const fs::path& d) {
         const std::size_t at = replace_in(d / "data/Liens.json", "", "\"SiteEditeur\"", "SiteEditeur");
         return Expected{"assets/data/Liens.json : " + line(line_at(read(d / "data/Liens.json"), at)) + ", colonne ",
                         "clé « SiteEditeur » sans guillemets : écrire \"SiteEditeur\" ; le bouton du site de l'éditeur est désactivé"};
     }},
};

class AuthorSlips : public ::testing::TestWithParam<AuthorSlip> {
protected:
    void SetUp() override {
        // The process id and the slip's name keep tests that run side by side in separate folders.
        dir_ = fs::temp_directory_path() / ("pediachir-slip-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Slips edit or delete files in these folders, so they are real copies; a link would carry
        // the change into the game's own data.
        for (const char* copied : {"scenes", "texts", "pathologies", "sprites", "data"})
            fs::copy(game_assets() / copied, dir_ / copied, fs::copy_options::recursive);
        // No slip touches these two, so links save the copying. remove_all deletes a link without
        // following it.
        for (const char* linked : {"sounds", "fonts"})
            if (fs::exists(game_assets() / linked)) fs::create_directory_symlink(game_assets() / linked, dir_ / linked);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(AuthorSlips, GiveOneLineSayingWhereAndWhatToDo) {
    const Expected expected = GetParam().make(dir_);
    // Built after the slip, because register_game is given the edited folder.
    ComponentRegistry registry;
    register_game(registry, dir_);
    const auto problems = check_content({dir_, std::nullopt, std::nullopt}, registry);
    // Fatal, since front() below needs an element; the lambda that joins the lines runs when the
    // count is wrong.
    ASSERT_EQ(problems.size(), 1u) << [&] {
        std::string all;
        for (const auto& p : problems) all += p.describe() + "\n";
        return all;
    }();
    const std::string printed = problems.front().describe();
    // rfind from position 0 can match there alone, which makes this a starts-with test.
    EXPECT_EQ(printed.rfind(expected.where, 0), 0u) << printed << "\nexpected to start with: " << expected.where;
    EXPECT_NE(printed.find(expected.message), std::string::npos) << printed << "\nexpected: " << expected.message;
}

// The slip's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Slips, AuthorSlips, ::testing::ValuesIn(slips), [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace pediachir::testing
