// The session as every front-end drives it: the first scene it opens, and
// what one frame tells the front-end to pass on.
#include "session/session.hpp"

#include "engine/keys.hpp"
#include "engine/script.hpp"
#include "support/json_file.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace pediachir {
namespace {

using testing::RecordingLog;
using testing::RecordingPlatform;

constexpr double dt = 1.0 / 60.0;

// The log and platform are declared before the session, so they exist when it is built and outlive
// it.
struct SessionRig {
    explicit SessionRig(StoredSettings stored)
        : session({testing::game_assets(), std::make_unique<MemorySettingsStore>(), log, platform, stored}) {}

    // ASSERT leaves only this function: after a failed start the test body goes on, already marked
    // as failed.
    void start(const std::string& scene) {
        const auto why = session.start(scene);
        ASSERT_FALSE(why) << *why;
    }
    // Plays a script of scripts/ through the session; returns every frame's changes.
    std::vector<SessionFrame> play(const std::string& script) {
        std::ifstream in(std::string(PEDIACHIR_SCRIPTS) + "/" + script);
        ScriptPlayer player(parse_script(in), {});
        // The player looks at the game before each step to choose that frame's input, and an empty
        // result ends the play. Frames without changes are kept too, so the list has one entry per
        // frame.
        std::vector<SessionFrame> frames;
        while (auto input = player.before_frame(session.game())) frames.push_back(session.step(dt, *input));
        return frames;
    }

    RecordingLog log;
    RecordingPlatform platform;
    Session session;
};

// The stored-settings value decides the first scene: None goes through the reset scene, Found
// opens the home screen directly.
TEST(Session, AFirstRunOpensTheResetSceneWhichWritesTheDefaultsThenTheHomeScreen) {
    struct Case {
        StoredSettings stored;
        std::vector<std::string> loads;
    };
    for (const Case& c : {Case{StoredSettings::None, {"0Initialise", "Accueil"}}, Case{StoredSettings::Found, {"Accueil"}}}) {
        SessionRig rig(c.stored);
        rig.start(rig.session.first_scene());
        // Sixty frames, one second of play, leave time for the reset scene's queued load and would
        // also show an unwanted extra one.
        for (int i = 0; i < 60; ++i) rig.session.step(dt, {});
        EXPECT_EQ(rig.platform.loads, c.loads);
        // The rig's store starts empty in both cases, even when told Found. Volume can therefore
        // only come from the reset scene, and its absence in the second case shows that the scene
        // was not run.
        EXPECT_EQ(rig.session.settings().has("Volume"), c.stored == StoredSettings::None);
    }
}

// The check is static, so a front-end can refuse a scene name before building a session. An empty
// result means the scene can be opened.
TEST(Session, AnUnknownFirstSceneIsNamedBeforeAnySessionExists) {
    const auto why = Session::unavailable(testing::game_assets(), "Inconnue");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("« Inconnue »"), std::string::npos) << *why;
    EXPECT_FALSE(Session::unavailable(testing::game_assets(), "Accueil"));
}

// Expected titles come from the game's own texts, so rewording one does not break the test.
nlohmann::json texts(const std::string& file) {
    return testing::read_json(testing::game_assets() / "texts" / file);
}

// The desktop names its window after these: each change once, in the order
// the learner meets them, and none once the home screen is back.
TEST(Session, AFrameTellsTheQuestionInViewWhenItChanges) {
    SessionRig rig(StoredSettings::Found);
    rig.start("AppendicectomieAccueil");
    std::vector<std::string> questions;
    // An absent question means no change in that frame, while an empty string is a change: it
    // reports that no question is in view any more.
    for (const SessionFrame& f : rig.play("appendicectomie_juste.txt"))
        if (f.question) questions.push_back(*f.question);

    const nlohmann::json condition = texts("Appendicectomie.json");
    const std::string title = condition["Titre"];
    // The title comes back after the place and again after the last question, so a repeat is right
    // as long as another text lies between. The same text twice in a row would mean a change
    // reported without one.
    EXPECT_EQ(questions, (std::vector<std::string>{title, texts("Lieux.json")["Lieux.VueAdolescente"], title,
                                                   condition["CestQuoi.Titre"], condition["QuelsSignes.Titre"],
                                                   condition["QuelleSurveillance.Titre"], title, ""}));
}

TEST(Session, AFrameTellsTheFocusOnlyWhenItMoves) {
    SessionRig rig(StoredSettings::Found);
    rig.start("Accueil");
    // This frame's result is dropped, so anything reported as the scene opens is not mistaken for
    // the effect of Tab.
    rig.session.step(dt, {});
    InputFrame tab;
    tab.keys_down = {std::string(keys::tab)};

    const SessionFrame first = rig.session.step(dt, tab);
    ASSERT_TRUE(first.focus);
    EXPECT_NE(*first.focus, no_object);
    EXPECT_EQ(*first.focus, rig.session.keyboard().focused());
    // The object still has the focus here; the field is empty because nothing moved.
    EXPECT_FALSE(rig.session.step(dt, {}).focus);
    // The same input must now reach a different object, so the focus cannot be stuck on the first
    // one.
    const SessionFrame second = rig.session.step(dt, tab);
    ASSERT_TRUE(second.focus);
    EXPECT_NE(*second.focus, *first.focus);
    EXPECT_FALSE(first.said.empty());
}

} // namespace
} // namespace pediachir
