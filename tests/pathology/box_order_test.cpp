// Each question shows its boxes in the order its sheet gives, top row first,
// each text on its box's row; the keys still name the boxes by number.
#include "game_components.hpp"
#include "home/home_conditions.hpp"
#include "pathology/pathology_sheet.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pediachir::testing {
namespace {

class BoxOrder : public ::testing::TestWithParam<std::string> {};

TEST_P(BoxOrder, TheBoxesStandInTheSheetsOrderWithTheirTexts) {
    const auto sheet = load_pathology_sheet(game_assets(), GetParam());
    TestGame g(game_assets(), register_game);
    g.load(sheet->scene);
    g.frames(1);
    const struct {
        const char* panel;
        const pediachir::BoxOrder& order;
    } questions[] = {{"CestQuoiQuestion", sheet->definition_order},
                     {"QuelsSignesQuestion", sheet->signs_order},
                     {"QuelleSurveillanceMenu", sheet->monitoring_order}};
    for (const auto& q : questions) {
        ASSERT_FALSE(q.order.empty()) << q.panel;
        SceneObject* panel = nullptr;
        for (const ObjectId id : g.scene().roots())
            if (g.scene().get(id)->name == q.panel) panel = g.scene().get(id);
        ASSERT_TRUE(panel) << q.panel;
        std::vector<std::pair<float, int>> rows;  // (height, box number)
        g.scene().walk_subtree(*panel, [&](SceneObject& o) {
            if (o.name.rfind("CaseAcocher", 0) != 0) return;
            const int n = std::stoi(o.name.substr(11));
            rows.emplace_back(o.local_position.y, n);
            g.scene().walk_subtree(*panel, [&](SceneObject& text) {
                if (text.name == std::string(q.panel) + "Texte" + std::to_string(n)) {
                    EXPECT_EQ(text.local_position.y, o.local_position.y) << q.panel << " : texte de la case " << n;
                }
            });
        });
        std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<int> shown;
        for (const auto& [y, n] : rows) shown.push_back(n);
        EXPECT_EQ(shown, q.order) << q.panel;
    }
}

std::vector<std::string> every_condition() {
    std::vector<std::string> names;
    for (const auto& c : read_home_conditions(game_assets())) names.emplace_back(c.pathologie);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Conditions, BoxOrder, ::testing::ValuesIn(every_condition()),
                         [](const auto& p) { return p.param; });

} // namespace
} // namespace pediachir::testing
