// The content check on a small broken assets folder: one line per fault,
// each naming its file and entry.
#include "content/content_check.hpp"
#include "game_components.hpp"

#include <gtest/gtest.h>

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
        {"assets/texts/Menu.json", "clé « Inutile »", "texte affiché par aucune scène"},
        {"assets/texts/Menu.json", "clé « Question »", "espace fine insécable attendue avant « ? »"},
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

} // namespace
} // namespace pediachir
