// The home screen lays itself out for the conditions found: 7 to 12 buttons
// with their icons, post-its and a variant's control, the hint band and the
// tools of the screen's edges, every rectangle on the screen and none over
// another, the text at the size a phone can read.
#include "home/home_conditions.hpp"
#include "home_test_support.hpp"
#include "support/assets_copy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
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

// Where a press reaches the object: its collider's rectangle, a button's
// reach, else its drawing.
Placed press_area(const Scene& scene, const SceneObject& o) {
    const Position at = scene.world_position(o);
    float x = at.x, y = at.y, w = o.size.w, h = o.size.h;
    if (o.button && o.button->reach) {
        w = o.button->reach->w;
        h = o.button->reach->h;
    }
    if (o.collider)
        if (const auto* rect = std::get_if<RectCollider>(&*o.collider)) {
            x += rect->offset_x;
            y += rect->offset_y;
            w = rect->size.w;
            h = rect->size.h;
        }
    return {o.name, x - w / 2, x + w / 2, y - h / 2, y + h / 2};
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

// Each condition's button, its post-it and the variant's control take a
// finger (94 units: 44 CSS px on a 640 × 360 phone) while two columns hold
// them, and no press ever reaches two of them; twelve stand closer, each
// press area cut to its row.
TEST_P(HomeLayout, EveryPressAreaTakesAFingerAndNoneMeetsAnother) {
    const int conditions = GetParam();
    constexpr float finger = 94;
    AssetsCopy assets("press-" + std::to_string(conditions));
    add_conditions(assets, conditions - 7);
    TestGame g(assets.root(), register_game);
    for (const HomeCondition& c : read_home_conditions(assets.root())) g.settings.set(c.score_key, 2);
    g.load("Accueil");
    g.frames(2);
    const Scene& scene = g.scene();

    std::vector<Placed> areas;
    for (const HomeCondition& c : read_home_conditions(assets.root())) {
        areas.push_back(press_area(scene, g.object(c.anchor_button)));
        areas.push_back(press_area(scene, g.object(c.score_key)));
    }
    areas.push_back(press_area(scene, g.object("BoutonVersionSchema")));
    for (const char* corner : {"BoutonQuitter", "BoutonWeb", "LogoSon", "InformationAnim"})
        areas.push_back(press_area(scene, g.object(corner)));
    const bool a_finger_apart = conditions <= 8;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Placed& a = areas[i];
        if (a_finger_apart) {
            EXPECT_GE(a.right - a.left, finger) << a.name;
            EXPECT_GE(a.top - a.bottom, finger) << a.name;
        }
        for (std::size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(overlap(a, areas[j])) << a.name << " sur " << areas[j].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, HomeLayout, ::testing::Values(7, 8, 12),
                         [](const auto& p) { return std::to_string(p.param) + "Pathologies"; });

} // namespace
} // namespace pediachir::testing
