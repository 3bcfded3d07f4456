// Button clicks: a press and a release over the same interactable button.
#include "recording_components.hpp"

#include <gtest/gtest.h>

#include <cctype>

namespace pediachir::testing {
namespace {

using Lines = std::vector<std::string>;

struct Gesture {
    const char* what;
    WorldPoint down;
    WorldPoint up;
    Lines expected_log;
};

class ButtonClick : public ::testing::TestWithParam<Gesture> {};

// Pointer down in one frame, held for two, up in the fourth.
void gesture(TestGame& g, WorldPoint down, WorldPoint up) {
    InputFrame press;
    press.pointer = g.game().camera().world_to_screen(down);
    press.pointer_went_down = press.pointer_held = true;
    g.game().frame(TestGame::dt, press);
    InputFrame held;
    held.pointer = press.pointer;
    held.pointer_held = true;
    g.frames(2, held);
    InputFrame release;
    release.pointer = g.game().camera().world_to_screen(up);
    release.pointer_went_up = true;
    g.game().frame(TestGame::dt, release);
}

std::string gesture_name(const ::testing::TestParamInfo<Gesture>& param) {
    std::string name;
    for (const char* c = param.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

TEST_P(ButtonClick, FiresOnlyOnReleaseOverTheSameInteractableButton) {
    auto g = fixture_game();
    g->load("Boutons");
    g->log.lines.clear();
    gesture(*g, GetParam().down, GetParam().up);
    EXPECT_EQ(g->log.lines, GetParam().expected_log);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonClick,
    ::testing::Values(Gesture{"centre", {-300, 0}, {-300, 0}, {"touch cible"}},
                      Gesture{"moved inside the button", {-390, 40}, {-210, -40}, {"touch cible"}},
                      Gesture{"released elsewhere", {-300, 0}, {-300, -120}, {}},
                      Gesture{"pressed elsewhere, released on it", {-300, -120}, {-300, 0}, {}},
                      Gesture{"released on another button", {-300, 0}, {-300, 200}, {}},
                      Gesture{"not interactable", {0, 0}, {0, 0}, {}},
                      Gesture{"under a blocking panel", {300, 0}, {300, 0}, {}},
                      Gesture{"bound with an argument", {-300, -200}, {-300, -200}, {"touch cible with rouge"}},
                      // A button with a collider takes presses where a pick finds it, not on its rectangle.
                      Gesture{"on a collider beyond the rectangle", {400, 300}, {400, 300}, {"touch cible with case"}},
                      Gesture{"on the rectangle outside the collider", {90, 300}, {90, 300}, {}},
                      // A button's reach takes presses around its drawing, as far as it goes.
                      Gesture{"within its reach", {505, -305}, {395, -195}, {"touch cible with doigt"}},
                      Gesture{"beyond its reach", {515, -250}, {515, -250}, {}}),
    gesture_name);

TEST(Buttons, ReleaseAfterTheButtonBecameNotInteractableDoesNothing) {
    auto g = fixture_game();
    g->load("Boutons");
    InputFrame press;
    press.pointer = g->game().camera().world_to_screen({-300, 0});
    press.pointer_went_down = press.pointer_held = true;
    g->game().frame(TestGame::dt, press);
    g->object("Bouton").button->interactable = false;
    InputFrame release;
    release.pointer = press.pointer;
    release.pointer_went_up = true;
    g->game().frame(TestGame::dt, release);
    EXPECT_TRUE(lines_starting(g->log.lines, "touch").empty());
}

TEST(Buttons, APanelThatStopsBlockingLetsTheButtonBeneathBePressed) {
    auto g = fixture_game();
    g->load("Boutons");
    g->object("Panneau").active = false;
    g->press(300, 0);
    EXPECT_EQ(lines_starting(g->log.lines, "touch"), (Lines{"touch cible"}));
}

// The reach is the button's own: the pick that the services and the quiz
// make of every press still finds nothing there.
TEST(Buttons, AReachIsNoCollider) {
    auto g = fixture_game();
    g->load("Boutons");
    EXPECT_FALSE(g->game().pick_at({505, -305}).has_value());
}

TEST(Buttons, EachClickCallsTheBoundOperationOnce) {
    auto g = fixture_game();
    g->load("Boutons");
    for (int i = 0; i < 3; ++i) g->press(-300, 0);
    g->frames(5);
    EXPECT_EQ(g->game().first_component<Target>()->clicks, 3);
}

} // namespace
} // namespace pediachir::testing
