// The home screen lays itself out for the conditions found: 7 to 12 buttons
// with their icons, post-its and a variant's control, the hint band and the
// tools of the screen's edges, every rectangle on the screen and none over
// another, the text at the size a phone can read.
#include "home/home_conditions.hpp"
#include "home_test_support.hpp"
#include "support/assets_copy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pediachir::testing {
namespace {

struct Placed {
    std::string name;
    float left, right, bottom, top;
};

Placed placed(const Scene& scene, const SceneObject& o) {
    const Position at = scene.world_position(o);
    return {o.name, at.x - o.size.w / 2, at.x + o.size.w / 2, at.y - o.size.h / 2, at.y + o.size.h / 2};
}

bool overlap(const Placed& a, const Placed& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Sheets beyond the game's seven, as a teacher adds them: a copy of a sheet
// under another name, with its own place and button.
void add_conditions(const AssetsCopy& assets, int count) {
    static const char* const titles[] = {"Torsion du testicule", "Hydrocèle", "Phimosis", "Ectopie testiculaire",
                                         "Hernie ombilicale"};
    for (int n = 8; n < 8 + count; ++n) {
        const std::string name = "Cas" + std::to_string(n);
        std::filesystem::copy_file(assets.root() / "pathologies/Adenoidectomie.json", assets.root() / ("pathologies/" + name + ".json"));
        assets.edit_json("pathologies/" + name + ".json", [&](nlohmann::json& j) {
            j["Pathologie"] = name;
            j["contrôleur"] = "Script_Scene" + name;
            j["scène"] = name + "Accueil";
            j["accueil"]["rang"] = n;
            j["accueil"]["bouton"] = "Button" + std::to_string(n);
            j["accueil"]["libellé"] = titles[(n - 8) % 5];
        });
    }
}

class HomeLayout : public ::testing::TestWithParam<int> {};

TEST_P(HomeLayout, EveryRectangleOnTheScreenAndNoneOverAnother) {
    const int conditions = GetParam();
    AssetsCopy assets("layout-" + std::to_string(conditions));
    add_conditions(assets, conditions - 7);
    TestGame g(assets.root(), register_game);
    for (const HomeCondition& c : read_home_conditions(assets.root())) g.settings.set(c.score_key, 4);
    g.load("Accueil");
    g.frames(2);
    const Scene& scene = g.scene();

    std::vector<Placed> parts;
    int buttons = 0;
    const auto take = [&](const std::string& name) {
        const SceneObject* o = scene.find(name);
        ASSERT_NE(o, nullptr) << name;
        parts.push_back(placed(scene, *o));
    };
    for (const HomeCondition& c : read_home_conditions(assets.root())) {
        take(c.anchor_button);
        take("Icone" + c.pathologie);
        take(c.score_key);  // its post-it
        ++buttons;
        const SceneObject& button = g.object(c.anchor_button);
        ASSERT_TRUE(button.text);
        EXPECT_GE(button.text->font_size, 27) << "readable on a phone";
    }
    EXPECT_EQ(buttons, conditions);
    for (const char* other : {"BoutonVersionSchema", "TextSimple", "Titre", "SousTitre", "BoutonQuitter", "BoutonWeb", "LogoSon",
                              "InformationAnim"})
        take(other);

    const Placed screen{"écran", -683, 683, -384, 384};
    const Placed panel = placed(scene, g.object("PanneauAccueil"));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Placed& a = parts[i];
        EXPECT_TRUE(a.left >= screen.left && a.right <= screen.right && a.bottom >= screen.bottom && a.top <= screen.top)
            << a.name << " hors de l'écran";
        for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(overlap(a, parts[j])) << a.name << " sur " << parts[j].name;
    }
    // The panel lies behind every button, its icon and its post-it.
    for (std::size_t i = 0; i < static_cast<std::size_t>(3 * conditions); ++i) {
        const Placed& a = parts[i];
        EXPECT_TRUE(a.left >= panel.left && a.right <= panel.right && a.top <= panel.top &&
                    a.bottom >= std::max(panel.bottom, screen.bottom))
            << a.name << " hors du panneau";
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, HomeLayout, ::testing::Values(7, 8, 12),
                         [](const auto& p) { return std::to_string(p.param) + "Pathologies"; });

} // namespace
} // namespace pediachir::testing
