// The scripts in scripts/ play each condition right to a stored 4, in the simulator.
#include "platform/headless/simulator.hpp"
#include "platform/script.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
