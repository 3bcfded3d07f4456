// The scripts in scripts/ play each condition right to a stored 4, in the simulator.
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "support/right_plays.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace pediachir::testing {
namespace {

class RightPlays : public ::testing::TestWithParam<RightPlay> {
protected:
    void SetUp() override {
        options_.assets = game_assets();
        sim_ = std::make_unique<Simulator>(options_, trace_);
        sim_->preset("Volume", 1);
        ASSERT_FALSE(sim_->start(GetParam().scene).has_value());
    }

    [[nodiscard]] std::string script() const {
        std::ifstream in(GetParam().script);
        if (!in) ADD_FAILURE() << "no right play in scripts/ for " << GetParam().scene;
        return {std::istreambuf_iterator<char>(in), {}};
    }

    void play(const std::string& text) {
        std::istringstream in(text);
        sim_->play(parse_script(in));
    }

    Simulator::Options options_;
    std::ostringstream trace_;
    std::unique_ptr<Simulator> sim_;
};

TEST_P(RightPlays, EndsWithFourStored) {
    play(script());
    EXPECT_EQ(sim_->settings().get(GetParam().score_key), 4) << trace_.str();
}

// The summary sheet covers the mute switch: a press on the switch's place
// while the sheet is shown must not reach it, and the home button still leaves.
TEST_P(RightPlays, TheSummaryTakesThePressOverTheMuteSwitch) {
    if (!GetParam().on_home_screen)
        GTEST_SKIP() << "its summary is drawn smaller and leaves the mute switch uncovered";
    const std::string text = script();
    const auto leave = text.rfind("press-object ButtonAccueil");
    ASSERT_NE(leave, std::string::npos);

    play(text.substr(0, leave));
    const SceneObject* mute = sim_->game().scene().find("LogoSon");
    ASSERT_NE(mute, nullptr);
    const Position at = sim_->game().scene().world_position(*mute);
    play("press " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 0.1\n" + text.substr(leave));
    EXPECT_EQ(sim_->settings().get("Volume"), 1) << trace_.str();
    EXPECT_EQ(sim_->settings().get(GetParam().score_key), 4) << trace_.str();
}

// Every sheet of the game has its right play.
INSTANTIATE_TEST_SUITE_P(Conditions, RightPlays,
                         ::testing::ValuesIn(right_plays(game_assets(), {PEDIACHIR_SCRIPTS})),
                         [](const auto& p) { return p.param.scene; });

} // namespace
} // namespace pediachir::testing
