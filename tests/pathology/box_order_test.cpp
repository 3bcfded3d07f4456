// Each question shows its boxes in a fresh order each time it opens, drawn
// from the game's seed, unless its sheet fixes the order; each text stays on
// its box's row, and the keys still name the boxes by number.
#include "game_components.hpp"
#include "home/home_conditions.hpp"
#include "pathology/pathology_quiz.hpp"
#include "pathology/pathology_sheet.hpp"
#include "support/assets_copy.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pediachir::testing {
namespace {

constexpr const char* panels[] = {"CestQuoiQuestion", "QuelsSignesQuestion", "QuelleSurveillanceMenu"};
constexpr Etape steps[] = {Etape::CestQuoi, Etape::QuelsSignes, Etape::QuelleSurveillance};

// The boxes of each question, top row first, as one opening of each shows them.
using Orders = std::array<std::vector<int>, 3>;

SceneObject* root_named(TestGame& g, const std::string& name) {
    for (const ObjectId id : g.scene().roots())
        if (g.scene().get(id)->name == name) return g.scene().get(id);
    return nullptr;
}

// The boxes read from the panel's rows, column by column from the left, each
// from the top, each text checked to stand on its box's row.
std::vector<int> rows_of(TestGame& g, const std::string& panel_name) {
    SceneObject* panel = root_named(g, panel_name);
    if (!panel) {
        ADD_FAILURE() << panel_name << " absent";
        return {};
    }
    std::vector<std::tuple<float, float, int>> rows;  // (column, height, box number)
    g.scene().walk_subtree(*panel, [&](SceneObject& box) {
        if (box.name.rfind("CaseAcocher", 0) != 0) return;
        const int n = std::stoi(box.name.substr(11));
        rows.emplace_back(box.local_position.x, box.local_position.y, n);
        bool text_found = false;
        g.scene().walk_subtree(*panel, [&](SceneObject& text) {
            if (text.name != panel_name + "Texte" + std::to_string(n)) return;
            text_found = true;
            EXPECT_EQ(text.local_position.y, box.local_position.y) << panel_name << " : texte de la case " << n;
        });
        EXPECT_TRUE(text_found) << panel_name << " : texte de la case " << n;
    });
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) {
        return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) > std::get<1>(b);
    });
    std::vector<int> shown;
    for (const auto& [x, y, n] : rows) shown.push_back(n);
    return shown;
}

// Opens a condition scene with this seed and each of its three questions in turn.
Orders orders_shown(const std::filesystem::path& assets, const std::string& scene, std::uint64_t seed) {
    TestGame g(assets, register_game);
    g.game().random().reseed(seed);
    g.load(scene);
    g.frames(1);
    PathologyQuiz& quiz = *g.game().first_component<PathologyQuiz>();
    void (PathologyQuiz::*openings[])() = {&PathologyQuiz::BoutonCestQuoi, &PathologyQuiz::BoutonQuelsSignes,
                                            &PathologyQuiz::BoutonQuelleSurveillance};
    Orders orders;
    for (std::size_t q = 0; q < 3; ++q) {
        (quiz.*openings[q])();
        g.frames(1);
        orders[q] = rows_of(g, panels[q]);
        EXPECT_EQ(orders[q], quiz.shown_order(steps[q])) << scene << " : " << panels[q];
    }
    return orders;
}

std::vector<int> one_to(std::size_t n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 1);
    return v;
}

class ShuffledBoxes : public ::testing::TestWithParam<HomeCondition> {};

TEST_P(ShuffledBoxes, OneSeedGivesOneOrderAndEveryBoxReachesEveryRow) {
    const std::string& scene = GetParam().scene;
    const Orders first = orders_shown(game_assets(), scene, 7);
    EXPECT_EQ(orders_shown(game_assets(), scene, 7), first);
    EXPECT_NE(orders_shown(game_assets(), scene, 8), first);
    // Over many seeds each box stands on each row: a shuffle, not a rotation.
    std::array<std::set<std::pair<std::size_t, int>>, 3> seen;  // (row, box)
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const Orders o = orders_shown(game_assets(), scene, seed);
        for (std::size_t q = 0; q < 3; ++q) {
            std::vector<int> sorted = o[q];
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(sorted, one_to(first[q].size())) << panels[q] << " : graine " << seed;
            for (std::size_t r = 0; r < o[q].size(); ++r) seen[q].insert({r, o[q][r]});
        }
    }
    for (std::size_t q = 0; q < 3; ++q) EXPECT_EQ(seen[q].size(), first[q].size() * first[q].size()) << panels[q];
}

std::vector<HomeCondition> every_condition() { return read_home_conditions(game_assets()); }

INSTANTIATE_TEST_SUITE_P(Conditions, ShuffledBoxes, ::testing::ValuesIn(every_condition()),
                         [](const auto& p) { return p.param.pathologie; });

// « fixe » keeps the scene's order and a list its own, whatever the seed;
// the key still judges box by box, wherever a box stands.
TEST(FixedBoxes, StayInTheSheetsOrderAndAreJudgedByNumber) {
    AssetsCopy assets("fixed-boxes");
    assets.edit_json("pathologies/Appendicectomie.json", [](nlohmann::json& j) {
        j["ordre des cases CestQuoi"] = "fixe";
        j["ordre des cases QuelsSignes"] = {4, 1, 3, 2};
    });
    const auto sheet = load_pathology_sheet(assets.root(), "Appendicectomie");
    for (std::uint64_t seed : {1, 2, 3}) {
        const Orders o = orders_shown(assets.root(), sheet->scene, seed);
        EXPECT_EQ(o[0], one_to(o[0].size())) << "graine " << seed;
        EXPECT_EQ(o[1], (std::vector<int>{4, 1, 3, 2})) << "graine " << seed;
    }

    TestGame g(assets.root(), register_game);
    g.load(sheet->scene);
    g.frames(1);
    PathologyQuiz& quiz = *g.game().first_component<PathologyQuiz>();
    quiz.BoutonQuelsSignes();
    g.frames(1);
    for (int n = 1; n <= max_check_boxes; ++n)
        if (sheet->signs_key[n - 1] == BoxRule::Checked) g.press_object("CaseAcocher" + std::to_string(n));
    g.press_object("BoutonValider");
    EXPECT_EQ(quiz.state().ResultName, "AppendicectomieQuelsSignesOk");
}

} // namespace
} // namespace pediachir::testing
