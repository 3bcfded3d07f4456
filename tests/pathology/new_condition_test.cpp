// A condition added as a teacher adds one, with no change to the code: a
// sheet, a scene, its texts and two pictures (tests/fixtures/condition/)
// dropped into a copy of the game's assets. It has its button on the home
// screen, plays right by its script, stores its score, is handed to the page
// for the learning platform's grade and passes the content check.
#include "content/content_check.hpp"
#include "game_components.hpp"
#include "home/home_conditions.hpp"
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "support/assets_copy.hpp"
#include "support/right_plays.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace pediachir::testing {
namespace {

const std::filesystem::path fixture = std::filesystem::path(PEDIACHIR_FIXTURES) / "condition";

class NewCondition : public ::testing::Test {
protected:
    void SetUp() override { assets_.add(fixture / "assets"); }

    static void play(Simulator& sim, const std::string& text) {
        std::istringstream in(text);
        sim.play(parse_script(in));
    }

    AssetsCopy assets_{"new-condition"};
};

TEST_F(NewCondition, IsFoundWithItsScriptAndBesideTheOthers) {
    const auto plays = right_plays(assets_.root(), {PEDIACHIR_SCRIPTS, fixture / "scripts"});
    EXPECT_EQ(plays.size(), right_plays(game_assets(), {PEDIACHIR_SCRIPTS}).size() + 1);
    const auto added = std::find_if(plays.begin(), plays.end(), [](const RightPlay& p) { return p.pathologie == "TorsionTesticule"; });
    ASSERT_NE(added, plays.end());
    EXPECT_FALSE(added->script.empty());
}

TEST_F(NewCondition, IsPlayedRightFromItsHomeButtonAndItsScoreShowsOnReturn) {
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = assets_.root();
    Simulator sim(options, trace);
    sim.preset("Volume", 1);
    ASSERT_FALSE(sim.start("Accueil").has_value());
    play(sim, "wait 1\n");
    const SceneObject* button = sim.game().scene().find("Button8");
    ASSERT_TRUE(button && button->text && button->button);
    EXPECT_EQ(button->text->text, "Torsion du testicule");
    EXPECT_TRUE(button->button->interactable);

    play(sim, "press-object Button8\nwait 1\n");
    ASSERT_EQ(sim.game().scene().name, "TorsionTesticuleAccueil") << trace.str().substr(0, 3000);
    std::ifstream script(fixture / "scripts/torsion_testicule_juste.txt");
    std::stringstream text;
    text << script.rdbuf();
    play(sim, text.str());
    EXPECT_EQ(sim.settings().get("TorsionTesticuleScore"), 4) << trace.str().substr(trace.str().size() - 3000);
    EXPECT_EQ(sim.game().scene().name, "Accueil");
    const SceneObject* post_it = sim.game().scene().find("TorsionTesticuleScore");
    ASSERT_NE(post_it, nullptr);
    EXPECT_EQ(post_it->template_name, "Score4");
}

TEST_F(NewCondition, IsHandedToThePageForTheGrade) {
    const auto page = nlohmann::json::parse(conditions_for_page(*find_conditions(assets_.root())));
    std::vector<std::string> keys;
    for (const auto& c : page) keys.push_back(c["key"]);
    EXPECT_EQ(keys.size(), read_home_conditions(game_assets()).size() + 1);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "TorsionTesticuleScore"), keys.end());
}

TEST_F(NewCondition, PassesTheContentCheck) {
    ComponentRegistry registry;
    register_game(registry, assets_.root());
    const auto problems = check_content({assets_.root(), std::nullopt, std::nullopt}, registry);
    std::string all;
    for (const auto& p : problems) all += p.describe() + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

} // namespace
} // namespace pediachir::testing
