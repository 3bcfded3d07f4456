// The objects keyboard play and the screen reader look at, kept between
// frames: what changes without changing the tree's make-up (a mark shown or
// hidden, a removal asked) is read as it is, and what changes the make-up (a
// mark copied in) is found.
#include "engine/accessible_objects.hpp"
#include "engine/scene.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

class AccessibleObjectsTest : public ::testing::Test {
protected:
    AccessibleObjectsTest() {
        box.access.check_box = CheckBox{"Coche", "coché", "non coché"};
        objects.follow(scene);
    }
    std::optional<bool> checked() {
        objects.follow(scene);
        return objects.check_state(scene, box);
    }
    Scene scene;
    SceneObject& panel = scene.create("Panneau");
    SceneObject& box = scene.create("Case", panel.id());
    AccessibleObjects objects;
};

TEST_F(AccessibleObjectsTest, ACheckBoxFollowsItsMarkAsItComesShowsHidesAndGoes) {
    EXPECT_EQ(checked(), false);
    // An object of that name hidden before the first shown one does not count.
    SceneObject& hidden = scene.create("Coche", panel.id());
    hidden.active = false;
    EXPECT_EQ(checked(), false);
    SceneObject& mark = scene.create("Coche");
    EXPECT_EQ(checked(), true);
    mark.active = false;
    EXPECT_EQ(checked(), false);
    hidden.active = true;
    EXPECT_EQ(checked(), true);
    hidden.active = false;
    mark.active = true;
    scene.remove_later(mark.id());  // about to go: no longer checked
    EXPECT_EQ(checked(), false);
    EXPECT_EQ(objects.check_state(scene, panel), std::nullopt);
}

TEST_F(AccessibleObjectsTest, TheMarksNotingAnObjectAreThoseShownNowInTreeOrder) {
    SceneObject& first = scene.create("Correction");
    first.access.label = "à cocher";
    first.access.notes = box.id();
    SceneObject& second = scene.create("Résultat", panel.id());
    second.access.label = "réussie";
    second.access.notes = box.id();
    objects.follow(scene);
    EXPECT_EQ(objects.notes_on(scene, box), "réussie, à cocher");
    panel.active = false;
    EXPECT_EQ(objects.notes_on(scene, box), "à cocher");
    scene.remove_later(first.id());
    EXPECT_EQ(objects.notes_on(scene, box), "");
}

TEST_F(AccessibleObjectsTest, ListsFollowTheTreeAsItIsMadeUpNow) {
    EXPECT_TRUE(objects.follows(scene));
    SceneObject& status = scene.create("Verdict", panel.id());
    status.access.announce = Accessible::Announce::Verdict;
    status.button = Button{};
    EXPECT_FALSE(objects.follows(scene));
    objects.follow(scene);
    EXPECT_EQ(objects.announced(), std::vector<ObjectId>{status.id()});
    EXPECT_EQ(objects.pressable(), std::vector<ObjectId>{status.id()});
    EXPECT_EQ(objects.check_boxes(), std::vector<ObjectId>{box.id()});
}

} // namespace
} // namespace pediachir::testing
