// After a missed location in a one-stage scene the figure stays with each
// right zone ringed on it, and the answer card and the explanation stand
// beside it, so that all of them are seen at once; the definition question
// takes them away. Every one-stage sheet is played.
#include "game_components.hpp"
#include "home/home_conditions.hpp"
#include "engine/announcer.hpp"
#include "pathology/pathology_quiz.hpp"
#include "pathology/pathology_sheet.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace pediachir::testing {
namespace {

// A rectangle by its edges in world coordinates, where y grows upwards: bottom is the smaller y.
struct Box {
    float left, bottom, right, top;
};

Box box_of(const Scene& scene, const SceneObject& o) {
    // The position is the object's centre: at (100, 50) with a size of 40 by 20, the box runs from
    // 80 to 120 across and from 40 to 60 up.
    const Position p = scene.world_position(o);
    return {p.x - o.size.w / 2, p.y - o.size.h / 2, p.x + o.size.w / 2, p.y + o.size.h / 2};
}

// Where a zone takes presses: its circle, its rectangle or the box round its outline.
Box zone_box(const Scene& scene, const SceneObject& zone) {
    // The zone must have a collider, as those found by shown_with_tag do. Collider offsets and
    // outline points count from the zone's position.
    const Position p = scene.world_position(zone);
    if (const auto* c = std::get_if<CircleCollider>(&*zone.collider))
        return {p.x + c->offset_x - c->radius, p.y + c->offset_y - c->radius, p.x + c->offset_x + c->radius,
                p.y + c->offset_y + c->radius};
    if (const auto* poly = std::get_if<PolygonCollider>(&*zone.collider)) {
        // Starts inside out, so that the first point sets all four edges and the later ones can
        // only widen the box.
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& [x, y] : poly->points)
            b = {std::min(b.left, p.x + x), std::min(b.bottom, p.y + y), std::max(b.right, p.x + x), std::max(b.top, p.y + y)};
        return b;
    }
    const auto& r = std::get<RectCollider>(*zone.collider);
    // A rectangle with no width of its own takes the whole size of its object, height included.
    const Size s = r.size.w > 0 ? r.size : zone.size;
    return {p.x + r.offset_x - s.w / 2, p.y + r.offset_y - s.h / 2, p.x + r.offset_x + s.w / 2, p.y + r.offset_y + s.h / 2};
}

// Strict comparisons: boxes that only touch do not overlap. If a ends at 120 and b starts at 120,
// then 120 < 120 is false.
bool overlap(const Box& a, const Box& b) { return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top; }

// A free function because GoogleTest needs the list to create the tests, before there is a
// fixture. A sheet with either a two-stage or a diagram location is left out.
std::vector<std::string> one_stage_conditions() {
    std::vector<std::string> names;
    for (const HomeCondition& c : read_home_conditions(game_assets())) {
        const auto sheet = load_pathology_sheet(game_assets(), c.pathologie);
        if (!sheet->two_stage_location && !sheet->diagram_location) names.push_back(c.pathologie);
    }
    return names;
}

class RightPlace : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        game_.settings.set("Volume", 1);
        game_.load(sheet_->scene);
        game_.frames(1);
        game_.press_object("Button1");
        game_.seconds(1.5);
    }
    std::vector<const SceneObject*> shown_with_tag(const std::string& tag) {
        std::vector<const SceneObject*> found;
        game_.scene().walk_shown([&](SceneObject& o) {
            if (o.tag == tag && o.collider) found.push_back(&o);
        });
        return found;
    }
    std::vector<const SceneObject*> rings() {
        std::vector<const SceneObject*> found;
        game_.scene().walk_shown([&](SceneObject& o) {
            // A ring waiting for its removal can still be met on the walk, so it is counted as
            // gone here.
            if (o.name.starts_with("CestOuBonnePlace") && !game_.scene().removal_pending(o.id())) found.push_back(&o);
        });
        return found;
    }

    std::shared_ptr<const PathologySheet> sheet_ = load_pathology_sheet(game_assets(), GetParam());
    TestGame game_{game_assets(), register_game};
};

TEST_P(RightPlace, AMissRingsTheRightZonesBesideTheCardAndTheExplanation) {
    const auto right_zones = shown_with_tag("CestOuClickOk");
    ASSERT_FALSE(right_zones.empty());
    std::vector<Box> zones;
    // The boxes are worked out before the answer and kept as values, so the checks below do not
    // depend on the zones still being in the scene; afterwards only the number of right_zones is
    // used.
    for (const SceneObject* z : right_zones) zones.push_back(zone_box(game_.scene(), *z));
    const auto wrong = shown_with_tag("CestOuClickNok");
    ASSERT_FALSE(wrong.empty());
    // Copied, because the zone is looked up again by name at each press and its pointer need not
    // stay good in between.
    const std::string wrong_name = wrong.front()->name;
    // Uses up every attempt the sheet allows, since the right place is shown only once the
    // location is lost.
    for (int i = 0; i < sheet_->attempts_allowed; ++i) game_.press_object(wrong_name);
    // The badge has gone; what shows the right place stays.
    game_.seconds(sheet_->badge_time(false) + 0.5);
    const PathologyQuiz& quiz = *game_.game().first_component<PathologyQuiz>();
    ASSERT_EQ(quiz.state().ResultName, sheet_->pathologie + "CestOuHS");
    const SceneObject* figure = game_.scene().find(sheet_->figure);
    ASSERT_TRUE(figure);
    const Box body = box_of(game_.scene(), *figure);

    const auto shown_rings = rings();
    ASSERT_EQ(shown_rings.size(), right_zones.size());
    for (const SceneObject* ring : shown_rings) {
        const Position c = game_.scene().world_position(*ring);
        // The ring's centre has to fall in the box of one right zone, whichever it is; edges count
        // as inside.
        bool on_a_zone = false;
        for (const Box& z : zones)
            on_a_zone = on_a_zone || (z.left <= c.x && c.x <= z.right && z.bottom <= c.y && c.y <= z.top);
        EXPECT_TRUE(on_a_zone) << ring->name;
        EXPECT_TRUE(c.x > body.left && c.x < body.right && c.y > body.bottom && c.y < body.top) << ring->name;
        // Said with the place of the figure it stands on.
        EXPECT_NE(spoken_name(game_.scene(), *ring).find("\u00a0: "), std::string::npos) << spoken_name(game_.scene(), *ring);
    }
    const SceneObject* card = game_.scene().get(quiz.state().CestOuRéponseObj);
    ASSERT_TRUE(card && game_.scene().shown(*card));
    const Box answer = box_of(game_.scene(), *card);
    // Both the card and the explanation must leave the figure free, and the card must not cover a
    // ring either, as a ring may reach past the figure's edge.
    EXPECT_FALSE(overlap(answer, body)) << "la carte de la réponse couvre la figure";
    for (const SceneObject* ring : shown_rings) EXPECT_FALSE(overlap(answer, box_of(game_.scene(), *ring))) << ring->name;
    const SceneObject* frame = game_.scene().find("CadreQuestionRéponse");
    ASSERT_TRUE(frame);
    const Box explanation = box_of(game_.scene(), *frame);
    EXPECT_FALSE(overlap(explanation, body));
    EXPECT_FALSE(overlap(explanation, answer));
    // The view is centred on (0, 0), so its edges lie at half its width and height on either side:
    // a view 100 wide runs from -50 to 50.
    for (const Box& b : {answer, explanation}) {
        EXPECT_GE(b.left, -Camera::view_width / 2);
        EXPECT_LE(b.right, Camera::view_width / 2);
        EXPECT_LE(b.top, Camera::view_height / 2);
        EXPECT_GE(b.bottom, -Camera::view_height / 2);
    }

    // Button2 takes no press until this delay has passed since the result.
    game_.seconds(sheet_->advancement_delay);
    game_.press_object("Button2");
    game_.frames(2);
    EXPECT_TRUE(rings().empty());
    EXPECT_EQ(game_.scene().find(sheet_->figure), nullptr);
}

TEST_P(RightPlace, ARightPressRingsNothing) {
    game_.press_object(shown_with_tag("CestOuClickOk").front()->name);
    // Waits until the badge of a right answer has gone, so that a ring shown late would be caught
    // too.
    game_.seconds(sheet_->badge_time(true) + 0.5);
    EXPECT_TRUE(rings().empty());
}

// The condition's name becomes the test's name, so it must be unique and made of ASCII letters,
// digits or underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(OneStage, RightPlace, ::testing::ValuesIn(one_stage_conditions()),
                         [](const auto& p) { return p.param; });

} // namespace
} // namespace pediachir::testing
