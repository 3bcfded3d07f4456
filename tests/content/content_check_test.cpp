// The content check on a small broken assets folder: one line per fault,
// each naming its file and entry.
#include "content/content_check.hpp"
#include "game_components.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace pediachir {
namespace {

struct Expected {
    std::string file, entry, message;  // message: a part of the message
};

TEST(ContentCheck, NamesEveryFaultOfABrokenFolderByFileAndEntry) {
    const std::filesystem::path fixture = std::string(PEDIACHIR_FIXTURES) + "/content/cassee";
    ComponentRegistry registry;
    register_game(registry, fixture);
    const auto problems = check_content({fixture, fixture / "summaries", std::string(PEDIACHIR_ASSETS) + "/fonts"}, registry);

    const std::vector<Expected> expected{
        {"assets/scenes/Cassee.json", "", "la scène ne se charge pas"},
        {"assets/scenes/Menu.json", "objet « Haut-parleur » : champ « PerduSon »", "son « Tambour » introuvable"},
        {"assets/scenes/Menu.json", "objet « Panneau »", "sprite « Ui/Absent » introuvable"},
        {"assets/scenes/Menu.json", "objet « Panneau/Explication » : texte « @Explication » (assets/texts/Menu.json)",
         "déborde en hauteur"},
        // Menu.json's text shown by no scene is dead; the place word of texts/Lieux.json that
        // no scene says is on offer for a picture to name its places with: no line.
        {"assets/texts/Menu.json", "clé « Inutile »", "texte affiché par aucune scène"},
        {"assets/texts/Menu.json", "clé « Question »", "espace fine insécable attendue avant « ? »"},
        // Said by a screen reader only (a picture's role), checked like a shown text.
        {"assets/texts/Menu.json", "clé « Role »", "espace insécable attendue avant « : »"},
        {"assets/summaries/Fiche.svg", "ligne 2", "espace insécable attendue avant « : »"},
        {"assets/summaries/Fiche.svg", "ligne 2", "entre le nombre et « °C »"},
    };
    ASSERT_EQ(problems.size(), expected.size()) << [&] {
        std::string all;
        for (const auto& p : problems) all += p.describe() + "\n";
        return all;
    }();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].file, expected[i].file) << i;
        EXPECT_EQ(problems[i].entry, expected[i].entry) << i;
        EXPECT_NE(problems[i].message.find(expected[i].message), std::string::npos) << problems[i].describe();
    }
}

TEST(ContentCheck, WithoutTheFontSaysSoAndStillChecksTheRest) {
    const std::filesystem::path fixture = std::string(PEDIACHIR_FIXTURES) + "/content/cassee";
    ComponentRegistry registry;
    register_game(registry, fixture);
    const auto problems = check_content({fixture, std::nullopt, std::nullopt}, registry);
    ASSERT_GE(problems.size(), 2u);
    EXPECT_EQ(problems[0].file, "assets/fonts/Andika-Regular.ttf");
    EXPECT_NE(problems[0].message.find("les débordements ne sont pas mesurés"), std::string::npos);
    EXPECT_EQ(problems[1].file, "assets/fonts/Andika-Bold.ttf");
    for (const auto& p : problems) EXPECT_EQ(p.message.find("déborde en"), std::string::npos) << p.describe();
}

// A named pipe among the content files is named, not read: reading it would
// block the check for ever.
TEST(ContentCheck, ANamedPipeAmongTheFilesIsNamedWithoutBlocking) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pediachir-check-fifo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "texts");
    std::ofstream(folder / "scenes" / "Tube.json") << R"({"scene": "Tube", "include": ["common/Tube.json"]})";
    std::filesystem::create_directories(folder / "scenes" / "common");
    ASSERT_EQ(::mkfifo((folder / "scenes" / "common" / "Tube.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "texts" / "Tube.json").c_str(), 0600), 0);
    ComponentRegistry registry;
    register_game(registry, folder);
    const auto problems = check_content({folder, std::nullopt, std::string(PEDIACHIR_ASSETS) + "/fonts"}, registry);
    std::string all;
    for (const auto& p : problems) all += p.describe() + "\n";
    EXPECT_NE(all.find("assets/scenes/common/Tube.json : "), std::string::npos) << all;
    EXPECT_NE(all.find("pas un fichier ordinaire"), std::string::npos) << all;
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pediachir
