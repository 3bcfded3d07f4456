// The main camera's letterbox and the point pick against colliders.
#include "engine/script.hpp"
#include "recording_components.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

// Checks the mapping between world and window, then what a point hits in the "Collisions" scene.
// The letterbox rows run a camera alone, in both directions, against screen points worked out by
// hand. The pick rows load the scene afresh for each point and compare the hit's name, object and
// position. The remaining tests follow a pointer through the letterbox, pick objects after they
// move or hide, and ask press_point for a place where an object can really be pressed.
struct Window {
    float w, h;
    WorldPoint world;
    ScreenPoint screen;  // worked out by hand
};

void PrintTo(const Window& w, std::ostream* os) {
    *os << w.w << "x" << w.h << " window, world (" << w.world.x << ", " << w.world.y << ")";
}

class Letterbox : public ::testing::TestWithParam<Window> {};

TEST_P(Letterbox, MapsTheViewIntoTheWindowAndBack) {
    const Window& c = GetParam();
    Camera camera;
    camera.set_screen(c.w, c.h);
    const ScreenPoint s = camera.world_to_screen(c.world);
    EXPECT_FLOAT_EQ(s.x, c.screen.x);
    EXPECT_FLOAT_EQ(s.y, c.screen.y);
    // Starts from the point worked out by hand, not from the result above, so that an error in one
    // direction cannot be cancelled by the same error in the other.
    const WorldPoint back = camera.screen_to_world(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3);
    EXPECT_NEAR(back.y, c.world.y, 1e-3);
}

// The smaller of the two ratios sets the scale. For 683 by 500 it is 683 / 1366 = 0.5, so the view
// is 384 high with bands of (500 - 384) / 2 = 58. World (100, 100) then falls at x = 341.5 + 50 =
// 391.5 and y = 58 + 192 - 50 = 200.
INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(Window{1366, 768, {0, 0}, {683, 384}},           // the view itself
                      Window{1366, 768, {-683, 384}, {0, 0}},          // top left, y up
                      Window{2732, 1536, {683, -384}, {2732, 1536}},   // twice as large
                      Window{1366, 1068, {0, 384}, {683, 150}},        // taller: bands above and below
                      Window{1366, 1068, {-683, -384}, {0, 918}},
                      Window{2066, 768, {-683, 0}, {350, 384}},        // wider: bands left and right
                      Window{2066, 768, {683, 384}, {1716, 0}},
                      Window{683, 500, {683, -384}, {683, 442}},       // half size, taller
                      Window{683, 500, {100, 100}, {391.5f, 200}}));

TEST(Letterbox, ABandOutsideTheViewMapsOutsideItsBounds) {
    Camera camera;
    camera.set_screen(1366, 1068);
    // The bands are 150 high, so y = 10 lies 140 above the view, at world y 524; y = 1060 lies 142
    // below it, at -526.
    EXPECT_GT(camera.screen_to_world({683, 10}).y, 384);
    EXPECT_LT(camera.screen_to_world({683, 1060}).y, -384);
}

struct Probe {
    WorldPoint at;
    const char* expected;  // nullptr: nothing is hit
};

void PrintTo(const Probe& p, std::ostream* os) {
    *os << "(" << p.at.x << ", " << p.at.y << ") hits " << (p.expected ? p.expected : "nothing");
}

class Pick : public ::testing::TestWithParam<Probe> {};

TEST_P(Pick, YieldsTheTopmostColliderOrNothing) {
    auto g = fixture_game();
    g->load("Collisions");
    auto hit = g->game().pick_at(GetParam().at);
    if (!GetParam().expected) {
        EXPECT_FALSE(hit.has_value()) << hit->name;
        return;
    }
    // Stops before the hit is dereferenced below.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->name, GetParam().expected);
    // The hit carries an object id as well as a name; looking the id up in the scene shows that
    // both mean the same object.
    EXPECT_EQ(g->scene().get(hit->object)->name, GetParam().expected);
    EXPECT_FLOAT_EQ(hit->point.x, GetParam().at.x);
    EXPECT_FLOAT_EQ(hit->point.y, GetParam().at.y);
}

// Points come in pairs on either side of an edge: x = -301 hits "Rect" and -299 does not. For the
// circle, (35, 35) is about 49.5 from the centre and (40, 40) about 56.6, which a test on a
// bounding square would wrongly accept.
INSTANTIATE_TEST_SUITE_P(
    Points, Pick,
    ::testing::Values(Probe{{-400, 0}, "Rect"}, Probe{{-301, 49}, "Rect"}, Probe{{-299, 0}, nullptr},
                      Probe{{-400, 51}, nullptr},
                      Probe{{0, 0}, "Cercle"}, Probe{{35, 35}, "Cercle"}, Probe{{40, 40}, nullptr},  // beyond r = 50
                      Probe{{400, 0}, "Triangle"}, Probe{{400, 95}, "Triangle"}, Probe{{480, 40}, nullptr},
                      Probe{{320, -49}, "Triangle"}, Probe{{400, -51}, nullptr},
                      Probe{{-100, 250}, "Dessous"}, Probe{{50, 250}, "Dessus"},  // the later one is on top
                      Probe{{-350, 250}, "Enfant"}, Probe{{-450, 250}, "Parent"},  // a child over its parent
                      Probe{{400, 250}, nullptr},                                    // its object is hidden
                      Probe{{-300, -250}, "Decale"}, Probe{{-400, -250}, nullptr}, // the collider is offset
                      Probe{{600, -350}, nullptr}));

TEST(Pick, CarriesTheTagAndFollowsThePointerThroughTheLetterbox) {
    auto g = fixture_game();
    g->load("Collisions");
    g->game().camera().set_screen(2066, 768);  // bands of 350 pixels left and right
    InputFrame input;
    // Band, plus half the view, minus 400 gives x = 633; y = 384 is mid-height, world 0.
    input.pointer = {350 + 683 - 400, 384};  // world (-400, 0)
    input.pointer_went_down = true;
    // pick_pointer takes no point of its own, so a frame has to bring it the pointer first.
    g->game().frame(TestGame::dt, input);
    auto hit = g->game().pick_pointer();
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->name, "Rect");
    EXPECT_EQ(hit->tag, "Rectangle");
    EXPECT_FLOAT_EQ(hit->point.x, -400);
    EXPECT_FLOAT_EQ(hit->point.y, 0);
}

TEST(Pick, AnObjectMovedOrHiddenIsPickedWhereItIsNow) {
    auto g = fixture_game();
    g->load("Collisions");
    SceneObject& circle = g->object("Cercle");
    // No frame runs between this change and the picks, so they must read the object's present
    // position.
    circle.local_position = {0, -250, 0};
    EXPECT_FALSE(g->game().pick_at({0, 0}).has_value());
    EXPECT_EQ(g->game().pick_at({0, -250})->name, "Cercle");
    circle.active = false;
    EXPECT_FALSE(g->game().pick_at({0, -250}).has_value());
}

TEST(PressPoint, IsTheCentreUnlessCoveredThenAnotherPointWhereTheObjectIsOnTop) {
    auto g = fixture_game();
    g->load("Collisions");
    const auto centre = press_point(g->game(), g->object("Cercle"));
    ASSERT_TRUE(centre.has_value());
    EXPECT_FLOAT_EQ(centre->x, 0);
    EXPECT_FLOAT_EQ(centre->y, 0);

    SceneObject& under = g->object("Dessous");  // its centre lies under "Dessus"
    const auto beside = press_point(g->game(), under);
    ASSERT_TRUE(beside.has_value());
    // Checked by picking rather than against fixed coordinates: any uncovered point of the object
    // will do.
    EXPECT_EQ(g->game().pick_at(*beside)->name, "Dessous");

    SceneObject& over = g->object("Dessus");
    over.local_position = {0, 250, 0};
    // The cover must hide "Dessous" entirely, since a single point left showing would be a valid
    // answer.
    over.collider = RectCollider{{400, 200}, 0, 0};
    EXPECT_FALSE(press_point(g->game(), under).has_value());
}

} // namespace
} // namespace pediachir::testing
