// The home screen: post-its by stored score, the hint, the summary viewer,
// the condition loaders and the reset key.
#include "home/home_conditions.hpp"
#include "home/script_scene_accueil.hpp"
#include "home_test_support.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

constexpr const char* hint = "Cliquer sur un post-it pour en voir le résumé";

Position world(TestGame& g, const std::string& name) { return g.scene().world_position(g.object(name)); }

// The conditions as their sheets describe them, which the home screen must follow.
const std::vector<HomeCondition>& conditions() {
    // Read once, on the first call, whatever the order in which statics are initialised; the
    // reference handed out stays valid for the tests that use it.
    static const std::vector<HomeCondition> all = read_home_conditions(game_assets());
    return all;
}

// The suffix becomes part of the test's name, so each sheet needs its own pathologie, written with
// letters, digits and underscores as GoogleTest asks.
std::string named_after_condition(const ::testing::TestParamInfo<HomeCondition>& info) { return info.param.pathologie; }

// Throws on an unknown key, so a misspelt key fails the calling test with its name instead of
// yielding a null to follow.
const HomeCondition& row(const std::string& score_key) {
    for (const auto& c : conditions())
        if (c.score_key == score_key) return c;
    throw std::runtime_error("no condition " + score_key);
}

TEST(HomeScene, EmptyStoreShowsNoPostItAndNoHint) {
    TestGame g = home_game();
    g.load("Accueil");
    g.frames(2);
    int post_its = 0;
    g.scene().walk_shown([&](SceneObject& o) { post_its += o.tag == "Score"; });
    EXPECT_EQ(post_its, 0);
    EXPECT_EQ(g.scene().find("TextSimple"), nullptr);
    EXPECT_EQ(count_named(g.scene(), "InformationAnim"), 1);
}

struct StoredScore {
    std::string key;
    std::int32_t score;
};

class PostIt : public ::testing::TestWithParam<StoredScore> {};

// The post-it is there as soon as load returns, no frame being run first. It stands 200 right of
// the button and 10 below: a button at (-300, 100) gives (-100, 90). A score of 3 calls for the
// template Score3.
TEST_P(PostIt, SitsBesideItsButtonWithTheTemplateOfItsScore) {
    TestGame g = home_game();
    g.settings.set(GetParam().key, GetParam().score);
    g.load("Accueil");
    SceneObject& post_it = g.object(GetParam().key);
    EXPECT_EQ(post_it.template_name, "Score" + std::to_string(GetParam().score));
    EXPECT_EQ(post_it.tag, "Score");
    const Position button = world(g, std::string(row(GetParam().key).anchor_button));
    EXPECT_EQ(world(g, GetParam().key), (Position{button.x + 200, button.y - 10, button.z}));
}

// Every condition of the sheets, with a score that differs from one to the next.
std::vector<StoredScore> one_score_each() {
    std::vector<StoredScore> scores;
    // The size before the insertion picks the score: 0 for the first sheet, 4 for the fifth, 0
    // again for the sixth, so five sheets are enough to go through every template.
    for (const HomeCondition& c : conditions()) scores.push_back({c.score_key, static_cast<std::int32_t>(scores.size() % 5)});
    return scores;
}

INSTANTIATE_TEST_SUITE_P(Scores, PostIt, ::testing::ValuesIn(one_score_each()),
    [](const auto& p) { return p.param.key + "_" + std::to_string(p.param.score); });

TEST(HomeScene, ScoreOutsideZeroToFourGetsNoPostIt) {
    // -1 and 5 stand just outside the accepted range on either side, 1000 far from it.
    for (const std::int32_t score : {-1, 5, 1000}) {
        TestGame g = home_game();
        g.settings.set("AppendicectomieScore", score);
        g.load("Accueil");
        EXPECT_EQ(count_named(g.scene(), "AppendicectomieScore"), 0) << score;
        const auto* controller = g.game().first_component<Script_SceneAccueil>();
        ASSERT_NE(controller, nullptr);
    }
}

TEST(HomeScene, SeveralScoresShareOneHintThatGoesAfterSixSeconds) {
    TestGame g = home_game();
    g.settings.set("AppendicectomieScore", 4);
    g.settings.set("OcclusionIntestinaleScore", 2);
    // A stored 0 is a score like the others and gets its post-it, unlike a missing key.
    g.settings.set("AdenoidectomieScore", 0);
    g.load("Accueil");
    int post_its = 0;
    g.scene().walk_shown([&](SceneObject& o) { post_its += o.tag == "Score"; });
    EXPECT_EQ(post_its, 3);
    EXPECT_EQ(count_named(g.scene(), "TextSimple"), 1);
    EXPECT_EQ(world(g, "TextSimple"), (Position{0, 170, 0}));
    EXPECT_EQ(g.object("TextSimpleText").text->text, hint);
    // Checked on both sides of the limit: still there at 5.95 s, gone once 0.05 s more brings the
    // total to 6. The post-it stays.
    g.seconds(5.95);
    EXPECT_NE(g.scene().find("TextSimple"), nullptr);
    g.seconds(0.05);
    EXPECT_EQ(g.scene().find("TextSimple"), nullptr);
    EXPECT_NE(g.scene().find("AppendicectomieScore"), nullptr);
}

class Viewer : public ::testing::TestWithParam<HomeCondition> {};

// One press on the post-it fills the whole viewer from the sheet. The beacon and its sound go
// together: a condition with a beacon has both, at the sheet's position, and one without has
// neither.
TEST_P(Viewer, PostItOpensThePictureTitleAndBeaconOfItsCondition) {
    const HomeCondition& c = GetParam();
    TestGame g = home_game();
    g.settings.set(std::string(c.score_key), 3);
    g.load("Accueil");
    g.press_object(std::string(c.score_key));

    EXPECT_TRUE(g.scene().shown(g.object("CanvasResumer")));
    const SceneObject& image = g.object("CanvasResumerImage");
    EXPECT_EQ(image.sprite->sprite, c.summary_picture);
    EXPECT_EQ(image.sprite->size, (Size{1366, 768}));
    EXPECT_EQ(g.object("CanvasResumerTitre").text->text, c.title);
    EXPECT_EQ(played(g.platform, "PlayGyrophareSon"), c.beacon.has_value());
    if (c.beacon) EXPECT_EQ(world(g, "Gyrophare"), *c.beacon);
    else EXPECT_EQ(g.scene().find("Gyrophare"), nullptr);
    // Written by the home controller and by the information switch.
    EXPECT_EQ(count_lines(g.log, "Hit Collider: Score sur l'objet " + std::string(c.score_key)), 2);
}

INSTANTIATE_TEST_SUITE_P(Conditions, Viewer, ::testing::ValuesIn(conditions()), named_after_condition);

TEST(HomeScene, ReturnRemovesTheBeaconAndClosesTheViewer) {
    TestGame g = home_game();
    g.settings.set("OcclusionIntestinaleScore", 4);
    g.load("Accueil");
    g.press_object("OcclusionIntestinaleScore");
    ASSERT_NE(g.scene().find("Gyrophare"), nullptr);
    // Emptied so that the list holds just what the return plays, which must be a single click.
    g.platform.sounds.clear();
    g.press_object("BoutonRetour");
    EXPECT_EQ(g.scene().find("Gyrophare"), nullptr);
    EXPECT_EQ(g.scene().find("CanvasResumer"), nullptr);
    ASSERT_EQ(g.platform.sounds.size(), 1u);
    EXPECT_EQ(g.platform.sounds[0].op, "PlayClickBoutonSon");
}

TEST(HomeScene, ReturnWithoutBeaconStillClicksAndCloses) {
    TestGame g = home_game();
    g.settings.set("HernieInguinaleScore", 1);
    g.load("Accueil");
    g.press_object("HernieInguinaleScore");
    g.press_object("BoutonRetour");
    EXPECT_EQ(g.scene().find("CanvasResumer"), nullptr);
    // The sounds since the load are still in the list here, so the test looks for the click among
    // them rather than counting.
    EXPECT_TRUE(played(g.platform, "PlayClickBoutonSon"));
}

TEST(HomeScene, SecondOpeningMakesASecondBeaconAndOneReturnRemovesOne) {
    TestGame g = home_game();
    g.settings.set("AppendicectomieScore", 4);
    g.load("Accueil");
    auto& home = *g.game().first_component<Script_SceneAccueil>();
    // Called directly, since an open summary takes the presses meant for the post-it beneath it.
    // Each call adds a beacon without removing the last, and a return removes one: 2, then 1.
    home.ResumerOnClick("AppendicectomieScore");
    home.ResumerOnClick("AppendicectomieScore");
    g.frames(1);
    EXPECT_EQ(count_named(g.scene(), "Gyrophare"), 2);
    home.RetourResumer();
    g.frames(1);
    EXPECT_EQ(count_named(g.scene(), "Gyrophare"), 1);
}

TEST(HomeScene, UnknownNameOpensTheViewerWithThePreviousPicture) {
    TestGame g = home_game();
    g.load("Accueil");
    auto& home = *g.game().first_component<Script_SceneAccueil>();
    home.ResumerOnClick("StenoseDuPyloreScore");
    home.RetourResumer();
    // A name no sheet knows changes neither picture nor title, so the viewer opens on what the
    // earlier opening left; that is why a known condition is opened and closed first.
    home.ResumerOnClick("Inconnu");
    EXPECT_NE(g.scene().find("CanvasResumer"), nullptr);
    EXPECT_EQ(g.object("CanvasResumerImage").sprite->sprite, row("StenoseDuPyloreScore").summary_picture);
    EXPECT_EQ(g.object("CanvasResumerTitre").text->text, row("StenoseDuPyloreScore").title);
}

TEST(HomeScene, PressOnNothingWritesNoLine) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press(empty_x, empty_y);
    for (const auto& line : g.log.lines) EXPECT_EQ(line.find("Hit Collider"), std::string::npos) << line;
}

TEST(HomeScene, FirstPressMakesTheFullScreenLogoOnce) {
    TestGame g = home_game();
    g.load("Accueil");
    // The logo is absent until a press, even one that lands on nothing, makes it; the second press
    // finds it there and adds none.
    EXPECT_EQ(g.scene().find("LogoFullSreen"), nullptr);
    g.press(empty_x, empty_y);
    EXPECT_EQ(world(g, "LogoFullSreen"), (Position{630, 240, 0}));
    g.press(empty_x, empty_y);
    EXPECT_EQ(count_named(g.scene(), "LogoFullSreen"), 1);
}

// Each button's loader plays the click and asks for its scene; a scene that
// does not exist is logged and the learner stays home.
class Loader : public ::testing::TestWithParam<HomeCondition> {};

TEST_P(Loader, ClicksThenLoadsItsScene) {
    const HomeCondition& c = GetParam();
    TestGame g = home_game();
    g.load("Accueil");
    g.platform.sounds.clear();
    g.press_object(std::string(c.anchor_button));
    ASSERT_FALSE(g.platform.sounds.empty());
    // The first sound, not just one of them: the click must come before any sound of the scene
    // being loaded.
    EXPECT_EQ(g.platform.sounds.front().op, "PlayClickBoutonSon");
    const std::string scene(c.scene);
    // Either outcome passes, because a sheet may name a scene that is not there; staying home with
    // the button still in place is checked just in that case.
    const bool loaded = g.platform.loads.back() == scene;
    const bool unknown = count_lines(g.log, "Scène inconnue : « " + scene + " »") == 1;
    EXPECT_TRUE(loaded || unknown) << scene;
    if (unknown) {
        EXPECT_EQ(g.scene().name, "Accueil");
        EXPECT_NE(g.scene().find(std::string(c.anchor_button)), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, Loader, ::testing::ValuesIn(conditions()), named_after_condition);

// The control beside the appendicitis button opens its diagram version; its
// score comes back as the appendicitis post-it, the only one for that key.
TEST(HomeScene, DiagramVersionOpensFromBesideTheAppendicitisButtonAndScoresAsIt) {
    TestGame g = home_game();
    g.settings.set("AppendicectomieScore", 2);
    g.load("Accueil");
    g.frames(1);
    int appendicitis_post_its = 0;
    // By name, not by tag: the diagram version must not bring a second post-it for the same key.
    g.scene().walk_shown([&](SceneObject& o) { appendicitis_post_its += o.name == "AppendicectomieScore"; });
    EXPECT_EQ(appendicitis_post_its, 1);
    const Position control = world(g, "BoutonVersionSchema");
    const Position button = world(g, row("AppendicectomieScore").anchor_button);
    EXPECT_EQ(control.y, button.y);
    g.platform.sounds.clear();
    g.press_object("BoutonVersionSchema");
    ASSERT_FALSE(g.platform.sounds.empty());
    EXPECT_EQ(g.platform.sounds.front().op, "PlayClickBoutonSon");
    EXPECT_EQ(g.platform.loads.back(), "AppendicectomieoldAccueil");
}

TEST(HomeScene, KeyIAsksFirstAndNoKeepsEveryScore) {
    TestGame g = home_game();
    g.settings.set("AppendicectomieScore", 4);
    g.settings.set("Volume", 0);
    g.load("Accueil");
    // A copy taken before the key, so that a silent reset of the scores or of Volume, set to 0
    // where a reset leaves 1, would show in the comparison below.
    const auto before = g.settings.all();
    g.key("i");
    g.frames(2);
    ASSERT_TRUE(g.scene().shown(g.object("ConfirmerEffacer")));
    // Open, the question takes every press: a press on a condition's button beneath it does nothing.
    const Position under = g.scene().world_position(g.object("Button1"));
    g.press(under.x, under.y);
    g.frames(2);
    // The list holds one entry per scene asked for, so a press that had gone through to Button1
    // would add a second.
    EXPECT_EQ(g.platform.loads, (std::vector<std::string>{"Accueil"}));
    g.press_object("ConfirmerEffacerNon");
    g.frames(2);
    EXPECT_EQ(g.scene().find("ConfirmerEffacer"), nullptr);
    EXPECT_EQ(g.settings.all(), before);
    EXPECT_EQ(g.platform.loads, (std::vector<std::string>{"Accueil"}));
    EXPECT_NE(g.scene().find("AppendicectomieScore"), nullptr);
}

TEST(HomeScene, KeyIThenYesResetsEverythingAndComesBackToAnEmptyHomeWithSound) {
    TestGame g = home_game();
    g.settings.set("AppendicectomieScore", 4);
    g.settings.set("StenoseDuPyloreScore", 2);
    g.settings.set("Volume", 0);
    g.load("Accueil");
    g.key("i");
    g.frames(2);
    // Cleared before the answer, so the count below covers the answer, 0Initialise and the new
    // home together.
    g.platform.sounds.clear();
    g.press_object("ConfirmerEffacerOui");
    g.frames(2);
    EXPECT_EQ(g.scene().name, "Accueil");
    // The whole map is compared: both scores are gone, and Volume, muted before, is back at 1 as
    // the single key left.
    EXPECT_EQ(g.settings.all(), (std::map<std::string, std::int32_t>{{"Volume", 1}}));
    // The reset goes through 0Initialise, which leads back home by itself within the two frames.
    EXPECT_EQ(g.platform.loads, (std::vector<std::string>{"Accueil", "0Initialise", "Accueil"}));
    int post_its = 0;
    g.scene().walk_shown([&](SceneObject& o) { post_its += o.tag == "Score"; });
    EXPECT_EQ(post_its, 0);
    // Only the home scene's sound player starts a sound, and it is heard.
    ASSERT_EQ(g.platform.sounds.size(), 1u);
    EXPECT_EQ(g.platform.sounds[0].op, "PlayDebutSceneSon");
    EXPECT_EQ(g.platform.sounds[0].volume, 1.f);
}

TEST(HomeScene, ComingBackMakesNoSecondInformationSwitchOrLogo) {
    TestGame g = home_game();
    g.load("Accueil");
    // Makes the logo before the reset; the press after the round trip gives a second one its
    // chance to appear.
    g.press(empty_x, empty_y);
    g.key("i");
    g.frames(2);
    g.press_object("ConfirmerEffacerOui");
    g.frames(2);
    g.press(empty_x, empty_y);
    ASSERT_EQ(g.scene().name, "Accueil");
    EXPECT_EQ(count_named(g.scene(), "InformationAnim"), 1);
    EXPECT_EQ(count_named(g.scene(), "LogoFullSreen"), 1);
}

} // namespace
} // namespace pediachir::testing
