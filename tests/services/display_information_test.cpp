// The full-screen switch and the information switch, on the home screen.
#include "home/home_test_support.hpp"
#include "services/script_full_sreen.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

// Presses objects on the home screen, by name or by position, and checks the display modes asked
// of the platform, the log and which objects the scene can find. The full-screen switch goes by a
// status it records itself: it starts as windowed, so three presses ask for full screen, window
// and full screen again. The information switch opens and closes a two-page panel, which must also
// hold back presses meant for what lies under it.
TEST(FullScreenSwitch, AlternatesFullScreenAndWindow) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press(empty_x, empty_y);  // the first press on the home screen brings the logo
    g.press_object("LogoFullSreen");
    g.press_object("LogoFullSreen");
    g.press_object("LogoFullSreen");
    EXPECT_EQ(g.platform.modes, (std::vector<DisplayMode>{DisplayMode::Fullscreen, DisplayMode::Windowed, DisplayMode::Fullscreen}));
}

// setFullscreen() asks the platform for the mode but leaves FullScreenStatus false. The press then
// turns false into true and asks for full screen a second time; a switch that went by the real
// mode would have asked for a window.
TEST(FullScreenSwitch, SetFullscreenLeavesTheRecordedStatus) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press(empty_x, empty_y);
    auto& logo = *g.game().first_component<ScriptFullSreen>();
    logo.setFullscreen(true);
    EXPECT_FALSE(logo.FullScreenStatus);
    g.press_object("LogoFullSreen");  // acts on the recorded "windowed"
    EXPECT_EQ(g.platform.modes, (std::vector<DisplayMode>{DisplayMode::Fullscreen, DisplayMode::Fullscreen}));
    EXPECT_TRUE(logo.FullScreenStatus);
}

TEST(FullScreenSwitch, OtherPressesChangeNothing) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press(empty_x, empty_y);
    g.press_object("LogoSon");
    EXPECT_TRUE(g.platform.modes.empty());
}

bool panel_shown(TestGame& g) { return g.scene().find("InformationMenu") != nullptr; }

TEST(InformationSwitch, PressesOnItsTagShowAndHideThePanel) {
    TestGame g = home_game();
    g.load("Accueil");
    EXPECT_FALSE(panel_shown(g));
    g.press_object("InformationAnim");
    EXPECT_TRUE(panel_shown(g));
    g.press_object("InformationAnim");
    EXPECT_FALSE(panel_shown(g));
    g.press_object("InformationAnim");
    g.press_object("InformationMenu");  // the panel carries the tag too: a press on it closes it
    EXPECT_FALSE(panel_shown(g));
}

bool shown(TestGame& g, const char* name) { return g.scene().find(name) != nullptr; }

TEST(InformationPages, ThePanelTurnsBetweenItsTwoPagesStaysOpenAndReopensOnTheFirst) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press_object("InformationAnim");
    EXPECT_TRUE(shown(g, "InformationJeu"));
    EXPECT_FALSE(shown(g, "InformationAvertissement"));
    g.press_object("InformationVersPage2");
    EXPECT_TRUE(panel_shown(g));
    EXPECT_FALSE(shown(g, "InformationJeu"));
    EXPECT_TRUE(shown(g, "InformationAvertissement"));
    g.press_object("InformationVersPage1");
    EXPECT_TRUE(shown(g, "InformationJeu"));
    // The panel is closed while on its second page, so finding the first page after reopening
    // shows that the page is not remembered.
    g.press_object("InformationVersPage2");
    g.press_object("InformationAnim");
    EXPECT_FALSE(panel_shown(g));
    g.press_object("InformationAnim");
    EXPECT_TRUE(shown(g, "InformationJeu"));
    EXPECT_FALSE(shown(g, "InformationAvertissement"));
}

TEST(InformationSwitch, OtherPressOnlyLogsAndAMissWritesNothing) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press_object("InformationAnim");
    g.log.lines.clear();
    g.press_object("LogoSon");
    EXPECT_TRUE(panel_shown(g));
    // The home controller and the information switch each log their pick.
    EXPECT_EQ(count_lines(g.log, "Hit Collider: Son sur l'objet LogoSon"), 2);
    g.log.lines.clear();
    g.press_object("InformationAnim");
    g.press(empty_x, empty_y);
    EXPECT_FALSE(panel_shown(g));
    // The two lines come from the press on InformationAnim; the press on an empty spot adds none,
    // or the lists would differ.
    EXPECT_EQ(g.log.lines, (std::vector<std::string>(2, "Hit Collider: Information sur l'objet InformationAnim")));
}

TEST(InformationSwitch, PanelKeepsPressesFromTheButtonsBeneath) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press_object("InformationAnim");
    g.press(0, 110);  // Button1 lies under the panel
    // A press that reached Button1 could show up as a load still waiting or as one already done,
    // so both are checked.
    EXPECT_FALSE(g.game().has_pending_load());
    EXPECT_EQ(g.platform.loads, (std::vector<std::string>{"Accueil"}));
}

} // namespace
} // namespace pediachir::testing
