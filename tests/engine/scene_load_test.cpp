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

} // namespace
} // namespace pediachir::testing
