// A finished condition opened again only to look at it, in the simulator:
// leaving before any answer keeps the stored score, and the trace holds no
// settings write; a visit that answered stores what it earned.
#include "frontends/headless/simulator.hpp"
#include "home/home_conditions.hpp"
#include "engine/script.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pediachir::testing {
namespace {

const std::vector<HomeCondition>& conditions() {
    static const std::vector<HomeCondition> all = read_home_conditions(game_assets());
    return all;
}

class VisitWithoutAnswer : public ::testing::TestWithParam<HomeCondition> {
protected:
    // Plays `script` on the condition's scene with a stored 4; the trace it wrote.
    std::string play(const std::string& script) {
        Simulator::Options options;
        options.assets = game_assets();
        Simulator sim(options, trace_);
        sim.preset("Volume", 1);
        sim.preset(GetParam().score_key, 4);
        if (auto error = sim.start(GetParam().scene)) {
            ADD_FAILURE() << *error;
            return {};
        }
        std::istringstream in(script);
        sim.play(parse_script(in));
        stored_ = sim.settings().get(GetParam().score_key);
        return trace_.str();
    }

    std::ostringstream trace_;
    std::int32_t stored_{-1};
};

TEST_P(VisitWithoutAnswer, LeavingKeepsTheStoredScore) {
    const std::string trace = play("wait 1\npress-object ButtonAccueil\nwait 0.5\n");
    EXPECT_EQ(stored_, 4);
    EXPECT_EQ(trace.find("\"settings-set\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"scene-load\""), std::string::npos) << "the home button did not leave: " << trace;
}

INSTANTIATE_TEST_SUITE_P(EveryCondition, VisitWithoutAnswer, ::testing::ValuesIn(conditions()),
                         [](const auto& p) { return p.param.pathologie; });

// One question answered is a visit that counts: its score (1, the location
// right) replaces the 4 stored before, as when the quiz began afresh.
TEST(VisitWithAnswer, StoresWhatItEarned) {
    Simulator::Options options;
    options.assets = game_assets();
    std::ostringstream trace;
    Simulator sim(options, trace);
    sim.preset("Volume", 1);
    sim.preset("AppendicectomieScore", 4);
    ASSERT_FALSE(sim.start("AppendicectomieAccueil").has_value());
    std::istringstream script("wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\n"
                              "press-object ButtonAccueil\nwait 0.5\n");
    sim.play(parse_script(script));
    EXPECT_EQ(sim.settings().get("AppendicectomieScore"), 1) << trace.str();
}

} // namespace
} // namespace pediachir::testing
