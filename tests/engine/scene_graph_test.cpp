// The scene tree: lookups, copies of templates, parenting, removals, component search.
#include "recording_components.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace pediachir::testing {
namespace {

// Builds trees by hand: `add("Name", parent)` with an active flag.
class SceneGraph : public ::testing::Test {
protected:
    // A null parent makes a root. The tests hold on to the returned references while they add more
    // objects, so they rely on the scene not moving an object once it is created.
    SceneObject& add(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject& o = scene.create(name, parent ? parent->id() : no_object);
        o.active = active;
        return o;
    }
    Scene scene;
};

TEST_F(SceneGraph, LookupFindsTheFirstShownObjectInTreeOrder) {
    SceneObject& menu = add("Menu");
    SceneObject& hidden_panel = add("Panneau", &menu, false);
    SceneObject& under_hidden = add("Badge", &hidden_panel);  // active, but its parent is not
    SceneObject& frame = add("Cadre", &menu);
    // The expected match. It comes after under_hidden in tree order, so the lookup has to pass
    // over an object whose own flag is on but whose parent is off.
    SceneObject& deep = add("Badge", &frame);
    SceneObject& later_root = add("Badge");
    SceneObject& own_flag_off = add("Fermé", nullptr, false);

    struct Case {
        const char* name;
        const SceneObject* expected;
    };
    for (const Case& c : {Case{"Badge", &deep}, Case{"Cadre", &frame}, Case{"Panneau", nullptr},
                          Case{"Fermé", nullptr}, Case{"Absent", nullptr}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scene.find(c.name), c.expected);
    }
    // Being shown depends on the ancestors as well as on the object's own flag.
    EXPECT_FALSE(scene.shown(under_hidden));
    EXPECT_FALSE(scene.shown(own_flag_off));
    EXPECT_TRUE(scene.shown(later_root));

    // With this one off, the search goes on to the root of the same name, since the badge in the
    // hidden panel still does not count.
    deep.active = false;
    EXPECT_EQ(scene.find("Badge"), &later_root);
    // Showing the panel brings back its badge, which now wins because the panel comes before the
    // frame in the tree.
    hidden_panel.active = true;
    EXPECT_EQ(scene.find("Badge"), &under_hidden);
    EXPECT_THROW(scene.find_or_fail("Absent"), NotFound);
}

TEST_F(SceneGraph, ATemplateIsNeitherShownNorFoundByName) {
    SceneObject& model = scene.create_template("Bravo");
    // An ordinary create under a template: the child is hidden with it although nothing marks the
    // child itself.
    scene.create("Texte", model.id());
    EXPECT_EQ(scene.find("Bravo"), nullptr);
    EXPECT_EQ(scene.find("Texte"), nullptr);
    EXPECT_EQ(scene.find_template("Bravo"), &model);
}

TEST_F(SceneGraph, ACopyIsNamedAfterItsTemplateAndCarriesItsSubtreeAtThePosition) {
    SceneObject& model = scene.create_template("Bravo");
    model.tag = "Badge";
    // Has to be replaced by the position given to the copy, not added to it. Adding would put the
    // copy at (105, -45) instead of (100, -50).
    model.local_position = {5, 5, 0};
    SceneObject& label = scene.create("Texte", model.id());
    label.local_position = {0, -40, 0};
    label.text = TextLabel{"Bravo !"};
    auto target = std::make_unique<Target>();
    // References must be set before the component is moved into the model below, because the local
    // pointer is empty afterwards.
    target->other = {label.id()};  // inside the template: follows the copy
    SceneObject& outside = add("Ailleurs");
    target->button = {outside.id()};  // outside: stays
    model.components.push_back(std::move(target));

    SceneObject& copy = scene.copy(model, {100, -50, 0});
    EXPECT_EQ(copy.name, "Bravo(Clone)");
    EXPECT_EQ(copy.template_name, "Bravo");
    EXPECT_EQ(copy.tag, "Badge");
    EXPECT_EQ(scene.world_position(copy), (Position{100, -50, 0}));
    EXPECT_EQ(scene.find("Bravo(Clone)"), &copy);
    ASSERT_EQ(copy.children.size(), 1u);
    SceneObject& copied_label = *scene.get(copy.children[0]);
    EXPECT_EQ(copied_label.name, "Texte");
    // The child keeps its own offset from the new parent: -50 - 40 = -90.
    EXPECT_EQ(scene.world_position(copied_label), (Position{100, -90, 0}));
    ASSERT_TRUE(copied_label.text.has_value());
    EXPECT_EQ(copied_label.text->text, "Bravo !");
    auto& copied_target = dynamic_cast<Target&>(*copy.components.at(0));
    // References are remapped by where they point: one into the copied subtree leads to the
    // matching copy, one to an object outside keeps its id. Otherwise a copy would act on the
    // template's label.
    EXPECT_EQ(copied_target.other.id, copied_label.id());
    EXPECT_EQ(copied_target.button.id, outside.id());

    copy.name = "Bravo";  // the game renames its copies for later lookups
    EXPECT_EQ(scene.find("Bravo"), &copy);
    EXPECT_EQ(scene.find("Bravo(Clone)"), nullptr);

    SceneObject& second = scene.copy(model, {0, 0, 0});
    EXPECT_EQ(second.name, "Bravo(Clone)");
    EXPECT_NE(second.id(), copy.id());
    // Copying the renamed copy gives the same two names as copying the template, with no second
    // suffix.
    SceneObject& copy_of_copy = scene.copy(copy, {0, 0, 0});
    EXPECT_EQ(copy_of_copy.name, "Bravo(Clone)");
    EXPECT_EQ(copy_of_copy.template_name, "Bravo");
    EXPECT_EQ(model.components.size(), 1u);  // the template itself is untouched
    // The remapping must be done on the copy's component and leave the template's own reference
    // alone, or later copies would start from a wrong id.
    EXPECT_EQ(dynamic_cast<Target&>(*model.components[0]).other.id, label.id());
}

// What is kept from a walk of the tree (the objects keyboard play looks at)
// is kept while the generation stays: it must change with every change of
// the tree's make-up, and only then.
TEST_F(SceneGraph, TheGenerationChangesWithTheTreesMakeUpAndOnlyWithIt) {
    SceneObject& menu = add("Menu");
    SceneObject& leaf = add("Feuille", &menu);
    SceneObject& tmpl = scene.create_template("Modèle");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool counted;
    };
    // The rows share one scene and run in order. A removal asked for is not counted until the
    // flush carries it out, and the second flush finds nothing to do. That flush destroys leaf, so
    // later rows must not use it.
    const Case cases[] = {
        {"a root", [&] { add("Racine"); }, true},
        {"a child", [&] { add("Enfant", &menu); }, true},
        {"a copy", [&] { scene.copy(tmpl, {}); }, true},
        {"a new parent", [&] { scene.set_parent(leaf, nullptr); }, true},
        {"a removal asked", [&] { scene.remove_later(leaf.id()); }, false},
        {"the removal done", [&] { scene.flush_removals(); }, true},
        {"no removal to do", [&] { scene.flush_removals(); }, false},
        {"activity, name, picture", [&] {
             menu.active = false;
             menu.name = "Autre";
             menu.sprite = SpriteDisplay{};
         }, false},
        {"another scene taken in", [&] {
             Scene other;
             other.create("Venue");
             scene.adopt(std::move(other));
         }, true},
        {"the scene cleared", [&] { scene.clear_except_survivors(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = scene.generation();
        c.change();
        EXPECT_EQ(scene.generation() != before, c.counted);
    }
    // Two new scenes differ as well, so what was kept from one cannot pass for a walk of the
    // other.
    EXPECT_NE(Scene().generation(), Scene().generation());
}

TEST_F(SceneGraph, SetParentKeepsTheWorldPosition) {
    SceneObject& a = add("A");
    a.local_position = {100, 50, 0};
    SceneObject& b = add("B", &a);
    b.local_position = {-20, 10, 0};  // world (80, 60)
    SceneObject& c = add("C");
    c.local_position = {-300, -200, 0};
    SceneObject& moving = add("Mobile");
    moving.local_position = {10, 20, 0};

    struct Case {
        SceneObject* new_parent;
        Position local;
    };
    // The same object moves from parent to parent, and its local position becomes its world
    // position minus the parent's. Under b, at (80, 60) in the world, (10, 20) becomes (-70, -40).
    // Under c the signs turn: 10 + 300 = 310.
    for (const Case& k : {Case{&a, {-90, -30, 0}}, Case{&b, {-70, -40, 0}}, Case{&c, {310, 220, 0}},
                          Case{nullptr, {10, 20, 0}}}) {
        scene.set_parent(moving, k.new_parent);
        SCOPED_TRACE(k.new_parent ? k.new_parent->name : "root");
        EXPECT_EQ(moving.local_position, k.local);
        EXPECT_EQ(scene.world_position(moving), (Position{10, 20, 0}));
        EXPECT_EQ(moving.parent, k.new_parent ? k.new_parent->id() : no_object);
    }
    // Once only under its last parent, and found there in tree order.
    std::vector<std::string> order;
    // A parent that kept the object in its list of children after the move would make it show up
    // twice here.
    scene.walk([&](SceneObject& o) { order.push_back(o.name); });
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "Mobile"}));
    // The object was a shown root, so it can be hidden now just through its new parent.
    scene.set_parent(moving, &a);
    a.active = false;
    EXPECT_EQ(scene.find("Mobile"), nullptr);
}

TEST_F(SceneGraph, FirstActiveComponentOfAKindInAnObjectOrItsDescendants) {
    SceneObject& root = add("Racine");
    SceneObject& off = add("Eteint", &root, false);
    SceneObject& under_off = add("SousEteint", &off);
    SceneObject& on = add("Allume", &root);
    SceneObject& deeper = add("Profond", &on);
    auto with_target = [](SceneObject& o, const std::string& label) {
        auto t = std::make_unique<Target>();
        t->label = label;
        o.components.push_back(std::move(t));
    };
    with_target(off, "eteint");
    with_target(under_off, "sous-eteint");
    with_target(deeper, "profond");
    // A component of another kind on the starting object: the search has to look at the type and
    // go on to the descendants.
    root.components.push_back(std::make_unique<Recorder>());

    // The inactive branch comes first in the tree and holds two targets, but it is skipped whole,
    // including the child whose own flag is on.
    Target* found = scene.find_component_in<Target>(root);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label, "profond");
    with_target(on, "allume");
    // A parent comes before its descendants, so the label added last is found first.
    EXPECT_EQ(scene.find_component_in<Target>(root)->label, "allume");
    EXPECT_EQ(scene.find_component_in<Target>(deeper)->label, "profond");
    // The starting object's own flag counts too.
    EXPECT_EQ(scene.find_component_in<Target>(off), nullptr);
    on.active = false;
    EXPECT_EQ(scene.find_component_in<Target>(root), nullptr);
    EXPECT_NE(scene.find_component_in<Recorder>(root), nullptr);
}

// Objects are stored by id: those kept across scene loads keep their older
// ids beside the next scene's, and an id made far later by another scene is
// found as well as the others.
TEST_F(SceneGraph, EveryIdIsFoundAfterLoadsWhateverItsAge) {
    SceneObject& kept = add("Gardé");
    SceneObject& kept_child = add("GardéEnfant", &kept);
    // Set on the parent alone: the child has to be kept with it.
    kept.survives_scene_loads = true;
    // The id is copied, as the object itself is destroyed by the first load.
    const ObjectId first_gone = add("Parti").id();
    add("PartiAussi");
    for (int load = 0; load < 3; ++load) {
        Scene next;
        next.create("Suivant" + std::to_string(load));
        const auto gone = scene.clear_except_survivors();
        // Ids are handed out one after the other, so the object created next has first_gone + 1.
        // Later turns remove the scene adopted before them instead.
        if (load == 0) EXPECT_EQ(gone, (std::vector<ObjectId>{first_gone, first_gone + 1}));
        scene.adopt(std::move(next));
    }
    Scene elsewhere;  // ids taken meanwhile by another scene, far more than a file holds
    // The other scene draws from the same sequence of ids, so the object created next gets an id
    // at least 20,000 above the survivors'.
    for (int i = 0; i < 20000; ++i) elsewhere.create("Ailleurs");
    SceneObject& late = add("Tardif");
    EXPECT_EQ(scene.get(kept.id()), &kept);
    EXPECT_EQ(scene.get(kept_child.id()), &kept_child);
    EXPECT_EQ(scene.get(late.id()), &late);
    EXPECT_EQ(scene.get(first_gone), nullptr);
    EXPECT_EQ(scene.size(), 4u);
    std::vector<std::string> walked;
    scene.walk([&](SceneObject& o) { walked.push_back(o.name); });
    // The adopted scene's objects stand before the survivors, and Suivant0 and Suivant1 are gone.
    EXPECT_EQ(walked, (std::vector<std::string>{"Suivant2", "Gardé", "GardéEnfant", "Tardif"}));
}

// A visit that adds children to the object it visits does not see them in
// that walk: each object's children are taken once it has been visited.
TEST_F(SceneGraph, AWalkTakesTheChildrenAsTheyAreAfterTheVisit) {
    SceneObject& a = add("A");
    add("A1", &a);
    add("B");
    std::vector<std::string> walked;
    scene.walk_shown([&](SceneObject& o) {
        walked.push_back(o.name);
        // A2 is added while A is being visited and is still walked, because the children are read
        // after the visit.
        if (o.name == "A") add("A2", &o);
        // Added inactive, so this walk of shown objects passes over it.
        if (o.name == "A1") add("A11", &o, false);
        // By the time B is visited the walk is done with A's children, so emptying the list has no
        // effect on the order.
        if (o.name == "B") scene.get(a.id())->children.clear();
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "A1", "A2", "B"}));
}

// --- Removal, through the frame loop ----------------------------------------

TEST(Removal, TakesEffectAtTheEndOfTheFrameAndIsHarmlessTwice) {
    auto g = fixture_game();
    g->load("Sequences");
    SceneObject& w1 = g->object("W1");
    const ObjectId id = w1.id();
    g->game().remove(id);
    g->game().remove(id);
    EXPECT_EQ(g->scene().find("W1"), &w1);  // still found until the frame ends
    // Taken after both removals were asked for, and still counts W1. Comparing with size - 1 below
    // shows that the second request removed nothing more.
    const std::size_t size_before = g->scene().size();
    g->frames(1);
    EXPECT_EQ(g->scene().find("W1"), nullptr);
    EXPECT_EQ(g->scene().get(id), nullptr);
    EXPECT_EQ(g->scene().size(), size_before - 1);
    g->game().remove(id);  // already gone
    g->frames(1);
    EXPECT_EQ(g->scene().size(), size_before - 1);
    // Its waiting sequence went with it.
    EXPECT_EQ(lines_starting(g->log.lines, "frame gone un"), (std::vector<std::string>{"frame gone un"}));
    g->seconds(2);
    EXPECT_TRUE(lines_starting(g->log.lines, "after un").empty());
}

TEST(Removal, TakesAParentWithItsChildrenAndAcceptsBothAsked) {
    auto g = fixture_game();
    g->load("Sequences");
    const ObjectId parent = g->object("Survivant").id();
    const ObjectId child = g->object("SurvivantEnfant").id();
    g->game().remove(child);
    // The child is asked for first and is then covered again by its parent's removal, so the flush
    // meets an object that is already on its way out.
    g->game().remove(parent);
    g->frames(1);
    EXPECT_EQ(g->scene().get(parent), nullptr);
    EXPECT_EQ(g->scene().get(child), nullptr);
    EXPECT_NE(g->scene().find("W1"), nullptr);
}

TEST(Removal, AfterADelayTakesEffectAtTheEndOfTheFrameThatReachesIt) {
    auto g = fixture_game();
    g->load("Sequences");
    g->game().remove_after(g->object("Clignotant").id(), 0.7);
    // At 60 frames a second, 41 frames make about 0.683 s, just short of the 0.7 s asked for.
    g->frames(41);
    EXPECT_NE(g->scene().find("Clignotant"), nullptr);
    g->frames(1);  // frame 42 reaches 0.7 s
    EXPECT_EQ(g->scene().find("Clignotant"), nullptr);
    // Its timer ticked once (0.6 s) and is gone with it.
    g->seconds(3);
    // With a period of 0.6 s, a timer that outlived its object would have ticked several times
    // more in those three seconds.
    EXPECT_EQ(lines_starting(g->log.lines, "tick").size(), 1u);
}

} // namespace
} // namespace pediachir::testing
