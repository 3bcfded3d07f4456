// Each condition's right play, every press made with the keys alone: Tab to
// the object and Enter (Space on a check box), or the arrows to bring the
// crosshair onto a place of a location picture and Enter.
#include "frontends/headless/simulator.hpp"
#include "engine/keyboard_play.hpp"
#include "engine/script.hpp"
#include "support/right_plays.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace pediachir::testing {
namespace {

void play(Simulator& sim, const std::string& lines) {
    std::istringstream in(lines);
    sim.play(parse_script(in));
}

bool under_aim_area(const Scene& scene, const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = scene.get(at->parent))
        if (at->access.aim) return true;
    return false;
}

// Arrow presses, long steps first, from the crosshair to a point.
std::string aim_keys(WorldPoint from, WorldPoint to) {
    std::string keys;
    auto axis = [&](float delta, const char* more, const char* less) {
        int steps = static_cast<int>(std::lround(delta / KeyboardPlay::crosshair_step));
        const char* key = steps > 0 ? more : less;
        steps = std::abs(steps);
        const int per_long = static_cast<int>(KeyboardPlay::crosshair_long_step / KeyboardPlay::crosshair_step);
        for (; steps >= per_long; steps -= per_long) keys += std::string("key Shift+") + key + "\n";
        for (; steps > 0; --steps) keys += std::string("key ") + key + "\n";
    };
    axis(to.x - from.x, "Right", "Left");
    axis(to.y - from.y, "Up", "Down");
    return keys;
}

// The press of a script's "press-object NAME", made by keys.
void press_by_keys(Simulator& sim, const std::string& name) {
    const Game& game = sim.game();
    const SceneObject* o = game.scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    if (under_aim_area(game.scene(), *o)) {
        const auto crosshair = sim.keyboard().crosshair();
        ASSERT_TRUE(crosshair.has_value()) << "no crosshair for " << name;
        const auto target = press_point(game, *o);
        ASSERT_TRUE(target.has_value()) << name;
        play(sim, aim_keys(*crosshair, *target) + "key Enter\n");
        return;
    }
    for (int tabs = 0; sim.keyboard().focused() != o->id(); ++tabs) {
        ASSERT_LT(tabs, 40) << name << " never gets the focus";
        play(sim, "key Tab\n");
    }
    play(sim, name.rfind("CaseAcocher", 0) == 0 ? "key Space\n" : "key Enter\n");
    // The key's release comes in the next frame, as a pointer's does: a button acts there.
    play(sim, "wait 0.01\n");
}

class KeysOnly : public ::testing::TestWithParam<RightPlay> {};

TEST_P(KeysOnly, PlaysTheWholeQuizRightAndStoresFour) {
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = game_assets();
    Simulator sim(options, trace);
    sim.preset("Volume", 1);
    ASSERT_FALSE(sim.start(GetParam().scene).has_value());
    std::ifstream in(GetParam().script);
    ASSERT_TRUE(in) << "no right play for " << GetParam().scene;
    for (const ScriptLine& line : parse_script(in)) {
        if (line.kind == ScriptLine::Kind::PressObject) {
            press_by_keys(sim, line.argument);
            if (::testing::Test::HasFatalFailure()) return;
        } else {
            sim.play({line});
        }
    }
    EXPECT_EQ(sim.settings().get(GetParam().score_key), 4) << trace.str();
    EXPECT_EQ(sim.game().scene().name, "Accueil");
    EXPECT_EQ(trace.str().find("\"line\":\"press"), std::string::npos) << "a pointer press crept in";
}

INSTANTIATE_TEST_SUITE_P(Conditions, KeysOnly, ::testing::ValuesIn(right_plays(game_assets(), {PEDIACHIR_SCRIPTS})),
                         [](const auto& test) { return test.param.scene; });

} // namespace
} // namespace pediachir::testing
