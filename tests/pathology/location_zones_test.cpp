// Where a press on the patient answers the location question: points of the
// body named as a surgeon would, given in the figure's own drawing (its
// pixels from the top left, as in the sprite's SVG file).
#include "game_components.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pediachir::testing {
namespace {

struct BodyPoint {
    const char* scene;
    const char* figure;
    const char* where;
    float svg_x, svg_y;  // in the drawing shown while the question is open
    float drawing_w, drawing_h;
    bool right;
};

void PrintTo(const BodyPoint& p, std::ostream* out) { *out << p.scene << " : " << p.where; }

class LocationZones : public ::testing::TestWithParam<BodyPoint> {};

TEST_P(LocationZones, APressThereIsJudgedAsASurgeonWould) {
    const BodyPoint& p = GetParam();
    TestGame g(game_assets(), register_game);
    g.load(p.scene);
    g.frames(1);
    g.press_object("Button1");
    g.seconds(1.5);
    SceneObject& figure = g.object(p.figure);
    const Position centre = g.scene().world_position(figure);
    // The drawing fills the figure's rectangle; y runs down in the drawing, up in the scene.
    const float x = centre.x + (p.svg_x / p.drawing_w - 0.5f) * figure.size.w;
    const float y = centre.y + (0.5f - p.svg_y / p.drawing_h) * figure.size.h;
    g.log.lines.clear();
    g.press(x, y);
    const std::string expected = std::string("Hit Collider: ") + (p.right ? "CestOuClickOk" : "CestOuClickNok");
    ASSERT_FALSE(g.log.lines.empty());
    EXPECT_EQ(g.log.lines.front().rfind(expected, 0), 0u) << g.log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Body, LocationZones,
    ::testing::Values(
        BodyPoint{"AppendicectomieAccueil", "Femme", "point de McBurney", 118, 350, 300, 600, true},
        BodyPoint{"AppendicectomieAccueil", "Femme", "fosse iliaque gauche", 182, 350, 300, 600, false},
        // The boudin is on the right, often under the liver, down to the ileocaecal angle.
        BodyPoint{"InvaginationIntestinaleAccueil", "BebeGarcon", "sous le foie, à droite", 104, 175, 260, 360, true},
        BodyPoint{"InvaginationIntestinaleAccueil", "BebeGarcon", "flanc droit", 100, 210, 260, 360, true},
        BodyPoint{"InvaginationIntestinaleAccueil", "BebeGarcon", "angle iléo-cæcal", 105, 240, 260, 360, true},
        BodyPoint{"InvaginationIntestinaleAccueil", "BebeGarcon", "flanc gauche", 158, 220, 260, 360, false},
        BodyPoint{"InvaginationIntestinaleAccueil", "BebeGarcon", "hypocondre gauche", 156, 175, 260, 360, false},
        // The infant lies on his back, head up, facing the viewer: his right groin is on the viewer's left.
        // A child's hernia bulges above the fold, mostly at its inner end near the pubis.
        BodyPoint{"HernieinguinaleAccueil", "Femme", "pli de l'aine droit, en dehors", 112, 262, 320, 480, true},
        BodyPoint{"HernieinguinaleAccueil", "Femme", "pli de l'aine droit, près du pubis", 142, 296, 320, 480, true},
        BodyPoint{"HernieinguinaleAccueil", "Femme", "pli de l'aine gauche, près du pubis", 178, 296, 320, 480, true},
        BodyPoint{"HernieinguinaleAccueil", "Femme", "pli de l'aine gauche, en dehors", 208, 262, 320, 480, true},
        BodyPoint{"HernieinguinaleAccueil", "Femme", "ligne médiane, au pubis", 160, 300, 320, 480, false},
        BodyPoint{"HernieinguinaleAccueil", "Femme", "nombril", 160, 228, 320, 480, false},
        BodyPoint{"HernieinguinaleAccueil", "Femme", "flanc droit, loin du pli", 96, 214, 320, 480, false},
        // The newborn lies head to the left; its right side is at the bottom of the drawing.
        BodyPoint{"StenoseDuPyloreAccueil", "BebeGarcon", "épigastre, un peu à droite", 194, 156, 420, 280, true},
        BodyPoint{"StenoseDuPyloreAccueil", "BebeGarcon", "nombril", 232, 140, 420, 280, false},
        BodyPoint{"StenoseDuPyloreAccueil", "BebeGarcon", "tête", 90, 140, 420, 280, false}));

} // namespace
} // namespace pediachir::testing
