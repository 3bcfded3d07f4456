// The scripts in scripts/ play each condition right to a stored 4, in the simulator.
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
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

struct Play {
    const char* script;
    const char* scene;
    const char* score_key;
};

void PrintTo(const Play& p, std::ostream* out) { *out << p.script; }

class RightPlay : public ::testing::TestWithParam<Play> {
protected:
    void SetUp() override {
        options_.assets = game_assets();
        sim_ = std::make_unique<Simulator>(options_, trace_);
        sim_->preset("Volume", 1);
        ASSERT_FALSE(sim_->start(GetParam().scene).has_value());
    }

    [[nodiscard]] std::string script() const {
        std::ifstream in(std::filesystem::path(PEDIACHIR_SCRIPTS) / GetParam().script);
        if (!in) ADD_FAILURE() << "no script " << GetParam().script;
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

TEST_P(RightPlay, EndsWithFourStored) {
    play(script());
    EXPECT_EQ(sim_->settings().get(GetParam().score_key), 4) << trace_.str();
}

// The summary sheet covers the mute switch: a press on the switch's place
// while the sheet is shown must not reach it, and the home button still leaves.
TEST_P(RightPlay, TheSummaryTakesThePressOverTheMuteSwitch) {
    if (std::string_view{GetParam().scene} == "AppendicectomieoldAccueil")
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

INSTANTIATE_TEST_SUITE_P(Conditions, RightPlay, ::testing::Values(
    Play{"appendicectomie_juste.txt", "AppendicectomieAccueil", "AppendicectomieScore"},
    Play{"hernie_inguinale_juste.txt", "HernieinguinaleAccueil", "HernieInguinaleScore"},
    Play{"invagination_intestinale_juste.txt", "InvaginationIntestinaleAccueil", "InvaginationIntestinaleScore"},
    Play{"occlusion_intestinale_juste.txt", "OcclusionIntestinaleAccueil", "OcclusionIntestinaleScore"},
    Play{"stenose_du_pylore_juste.txt", "StenoseDuPyloreAccueil", "StenoseDuPyloreScore"},
    Play{"amygdalectomie_juste.txt", "AmygdalectomieAccueil", "AmygdalectomieScore"},
    Play{"adenoidectomie_juste.txt", "AdenoidectomieAccueil", "AdenoidectomieScore"},
    Play{"appendicectomieold_juste.txt", "AppendicectomieoldAccueil", "AppendicectomieScore"}),
    [](const auto& p) { return std::string(p.param.scene); });

} // namespace
} // namespace pediachir::testing
