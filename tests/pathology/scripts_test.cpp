// The scripts in scripts/ play each condition right to a stored 4, in the simulator.
#include "platform/headless/simulator.hpp"
#include "platform/script.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

class RightPlay : public ::testing::TestWithParam<Play> {};

TEST_P(RightPlay, EndsWithFourStored) {
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = game_assets();
    Simulator sim(options, trace);
    sim.preset("Volume", 1);
    ASSERT_FALSE(sim.start(GetParam().scene).has_value());
    std::ifstream in(std::filesystem::path(PEDIACHIR_SCRIPTS) / GetParam().script);
    ASSERT_TRUE(in) << GetParam().script;
    sim.play(parse_script(in));
    EXPECT_EQ(sim.settings().get(GetParam().score_key), 4) << trace.str();
}

// The summary sheet covers the mute switch: a press on the switch's place
// while the sheet is shown must not reach it, and the home button still leaves.
TEST_P(RightPlay, TheSummaryTakesThePressOverTheMuteSwitch) {
    if (std::string_view{GetParam().scene} == "AppendicectomieoldAccueil")
        GTEST_SKIP() << "its summary is drawn smaller and leaves the mute switch uncovered";
    std::ifstream in(std::filesystem::path(PEDIACHIR_SCRIPTS) / GetParam().script);
    ASSERT_TRUE(in) << GetParam().script;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto leave = text.rfind("press-object ButtonAccueil");
    ASSERT_NE(leave, std::string::npos);

    std::ostringstream trace;
    Simulator::Options options;
    options.assets = game_assets();
    Simulator sim(options, trace);
    sim.preset("Volume", 1);
    ASSERT_FALSE(sim.start(GetParam().scene).has_value());
    std::istringstream to_summary(text.substr(0, leave));
    sim.play(parse_script(to_summary));
    const SceneObject* mute = sim.game().scene().find("LogoSon");
    ASSERT_NE(mute, nullptr);
    const Position at = sim.game().scene().world_position(*mute);
    std::istringstream rest("press " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 0.1\n" +
                            text.substr(leave));
    sim.play(parse_script(rest));
    EXPECT_EQ(sim.settings().get("Volume"), 1) << trace.str();
    EXPECT_EQ(sim.settings().get(GetParam().score_key), 4) << trace.str();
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
