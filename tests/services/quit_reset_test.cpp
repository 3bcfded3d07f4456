// Quitting after the fade, the reset scene and what survives scene loads.
#include "home/home_test_support.hpp"
#include "services/script_full_sreen.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

// Each press spans two frames, button down and then up, and the click falls on the release frame,
// so the two-second count starts right after press_object returns.
TEST(Quit, PanelThenWindowedThenQuitAfterTwoSeconds) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press(empty_x, empty_y);
    g.press_object("LogoFullSreen");
    ASSERT_EQ(g.platform.modes, (std::vector<DisplayMode>{DisplayMode::Fullscreen}));
    g.press_object("BoutonQuitter");  // the click is the press's last frame
    EXPECT_NE(g.scene().find("CanvasQuitter"), nullptr);
    // At 60 frames a second, 119 frames are about 1.98 s, so neither the quit nor the windowed
    // mode may have come; the 120th frame completes 2 s and must bring both.
    g.frames(119);
    EXPECT_EQ(g.platform.quits, 0);
    EXPECT_EQ(g.platform.modes.size(), 1u);
    g.frames(1);
    EXPECT_EQ(g.platform.modes, (std::vector<DisplayMode>{DisplayMode::Fullscreen, DisplayMode::Windowed}));
    EXPECT_EQ(g.platform.quits, 1);
}

TEST(Reset, ClearsEveryKeySetsVolumeAndGoesHome) {
    TestGame g = home_game();
    // The stored 0 matters: a key holding 0 is still a key, and it must be erased like the others.
    g.settings.set("AppendicectomieScore", 3);
    g.settings.set("AdenoidectomieScore", 0);
    g.settings.set("Volume", 7);
    g.load("0Initialise");
    // Comparing the whole map shows that the scores are gone rather than set to zero, and that
    // Volume went from 7 to 1.
    EXPECT_EQ(g.settings.all(), (std::map<std::string, std::int32_t>{{"Volume", 1}}));
    // The scene only queues the move home; the next frame carries it out.
    EXPECT_TRUE(g.game().has_pending_load());
    g.frames(1);
    EXPECT_EQ(g.scene().name, "Accueil");
    EXPECT_EQ(g.scene().find("AppendicectomieScore"), nullptr);
}

TEST(SurviveSceneLoads, SwitchesMadeAtHomeStayInOtherScenesAndKeepWorking) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press(empty_x, empty_y);
    ASSERT_TRUE(g.object("LogoFullSreen").survives_scene_loads);
    ASSERT_TRUE(g.object("InformationAnim").survives_scene_loads);
    g.press_object("Button1");
    g.frames(1);
    ASSERT_EQ(g.scene().name, "AppendicectomieAccueil");
    // A lost switch would count 0 and a second one made by the new scene would count 2. Button7,
    // an ordinary home object, must be gone.
    EXPECT_EQ(count_named(g.scene(), "LogoFullSreen"), 1);
    EXPECT_EQ(count_named(g.scene(), "InformationAnim"), 1);
    EXPECT_EQ(g.scene().find("Button7"), nullptr);
    g.press_object("LogoFullSreen");
    EXPECT_EQ(g.platform.modes, (std::vector<DisplayMode>{DisplayMode::Fullscreen}));
}

} // namespace
} // namespace pediachir::testing
