// Loading a scene by name: when it happens, what goes and what stays.
#include "recording_components.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(SceneLoad, TakesEffectAtTheEndOfTheFrameThatAskedForIt) {
    auto g = fixture_game();
    g->load("Bascule");
    g->log.lines.clear();
    g->frames(1);
    // The rest of the asking frame still runs in the old scene.
    EXPECT_EQ(g->log.lines, (Lines{"asks for Autre", "update après", "wake autre", "start autre"}));
    EXPECT_EQ(g->scene().name, "Autre");
    EXPECT_EQ(g->scene().find("Apres"), nullptr);
    EXPECT_NE(g->scene().find("AutreObjet"), nullptr);
    EXPECT_EQ(g->platform.loads, (Lines{"Bascule", "Autre"}));
    EXPECT_FALSE(g->game().has_pending_load());
}

TEST(SceneLoad, DropsObjectsTimersAndWaitingSequencesButKeepsSurvivors) {
    auto g = fixture_game();
    g->load("Sequences");
    SceneObject& survivor = g->object("Survivant");
    survivor.survives_scene_loads = true;
    g->frames(50);  // the blink timer ticked once; "un" still waits
    ASSERT_EQ(lines_starting(g->log.lines, "tick").size(), 1u);
    g->game().request_scene_load("Autre");
    g->frames(1);
    EXPECT_EQ(lines_starting(g->log.lines, "frame gone"), (Lines{"frame gone un"}));
    EXPECT_EQ(g->scene().find("W1"), nullptr);
    EXPECT_EQ(g->scene().find("Clignotant"), nullptr);
    EXPECT_EQ(g->scene().find("Survivant"), &survivor);
    EXPECT_NE(g->scene().find("SurvivantEnfant"), nullptr);
    EXPECT_NE(g->scene().find("AutreObjet"), nullptr);

    g->seconds(3);
    EXPECT_EQ(lines_starting(g->log.lines, "tick").size(), 1u);
    EXPECT_TRUE(lines_starting(g->log.lines, "after un").empty());
    // The survivor's own sequence goes on, and its component is not woken again.
    EXPECT_EQ(lines_starting(g->log.lines, "after survivant"), (Lines{"after survivant"}));
    EXPECT_EQ(lines_starting(g->log.lines, "before survivant").size(), 1u);
}

TEST(SceneLoad, ASurvivorStaysThroughSeveralLoadsWhileTheRestIsReplaced) {
    auto g = fixture_game();
    g->load("Sequences");
    g->object("Survivant").survives_scene_loads = true;
    for (const char* next : {"Autre", "Ordre", "Sequences"}) {
        g->game().request_scene_load(next);
        g->frames(1);
        EXPECT_EQ(g->scene().name, next);
        int survivors = 0;
        g->scene().walk([&](SceneObject& o) { survivors += o.name == "Survivant"; });
        // Loading "Sequences" again brings a new one beside the old.
        EXPECT_EQ(survivors, std::string(next) == "Sequences" ? 2 : 1) << next;
    }
}

TEST(SceneLoad, AnUnknownSceneIsLoggedAndNothingElseHappens) {
    auto g = fixture_game();
    g->load("Sequences");
    g->frames(10);
    const std::size_t objects = g->scene().size();
    g->log.lines.clear();
    g->game().request_scene_load("Nulle");
    g->frames(1);
    EXPECT_EQ(g->log.lines, (Lines{"Scène inconnue : « Nulle »"}));
    EXPECT_EQ(g->scene().name, "Sequences");
    EXPECT_EQ(g->scene().size(), objects);
    EXPECT_EQ(g->platform.loads, (Lines{"Sequences"}));
    g->frames(60);  // its timers and sequences go on
    EXPECT_EQ(lines_starting(g->log.lines, "after un"), (Lines{"after un"}));
    EXPECT_EQ(lines_starting(g->log.lines, "tick").size(), 1u);
}

TEST(SceneLoad, ANameThatIsAPathIsAnUnknownScene) {
    auto g = fixture_game();
    g->load("Autre");
    for (const char* name : {"../scenes/Autre", "scenes/Autre", "", "Autre.json"}) {
        g->log.lines.clear();
        g->game().request_scene_load(name);
        g->frames(1);
        EXPECT_EQ(g->log.lines, (Lines{"Scène inconnue : « " + std::string(name) + " »"}));
        EXPECT_EQ(g->platform.loads, (Lines{"Autre"}));
    }
}

// Parts included with parameters and overrides (fixtures/engine/scenes/Parties.json):
// each include places its own copy, in the order and at the place it is written.
TEST(SceneParts, AnIncludePlacesItsPartWithItsParametersAndOverrides) {
    auto g = fixture_game();
    g->load("Parties");
    std::vector<std::string> order;
    g->scene().walk([&](SceneObject& o) {
        const SceneObject* parent = g->scene().get(o.parent);
        order.push_back((parent ? parent->name + "/" : "") + o.name);
    });
    // Two boxes, then three: the box whose `if` does not hold is left out;
    // the objects that the figure's part changes keep their place.
    EXPECT_EQ(order, (Lines{"Premier", "Premier/PremierTitre", "Premier/Case1", "Premier/Case2", "Second",
                            "Second/SecondTitre", "Second/Case1", "Second/Case2", "Second/Case3", "Avant", "Patient",
                            "Patient/Legende", "Question", "Question/Corps", "Question/Reponse", "Apres", "Apres/Dedans",
                            "Dedans/DedansTitre", "Dedans/Case1", "Dedans/Case2"}));
    EXPECT_EQ(g->object("PremierTitre").text->text, "Question 2");
    EXPECT_EQ(g->object("SecondTitre").text->text, "Signes 3");

    // Placed by the include's position, renamed and given another picture.
    const SceneObject& patient = g->object("Patient");
    EXPECT_FLOAT_EQ(patient.local_position.x, -190);
    EXPECT_FLOAT_EQ(patient.local_position.y, -70);
    EXPECT_EQ(patient.sprite->sprite, "Patient/Face");
    // An object merges key by key: the text keeps its words, takes the new size.
    EXPECT_EQ(g->object("Legende").text->text, "Légende");
    EXPECT_FLOAT_EQ(g->object("Legende").text->font_size, 30);
    EXPECT_FLOAT_EQ(g->object("Question").local_position.x, -200);
    // A field set by the override, the others as the part writes them.
    const auto& target = dynamic_cast<const Target&>(*g->object("Question").components.at(0));
    EXPECT_EQ(target.count, 3);
    EXPECT_EQ(target.label, "partie");
    // Stored as a template, not placed.
    EXPECT_EQ(g->scene().find("Modele"), nullptr);
    ASSERT_NE(g->scene().find_template("Modele"), nullptr);
    EXPECT_FLOAT_EQ(g->scene().find_template("Modele")->local_position.x, -200);
}

} // namespace
} // namespace pediachir::testing
