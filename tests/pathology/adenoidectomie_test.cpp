// The adenoidectomy scene: the location question in two stages, the whole
// girl then the nasopharynx in section, and the scene's own departures.
#include "quiz_test_support.hpp"

namespace pediachir::testing {
namespace {

// Plays the scene by pressing named objects and letting simulated seconds pass, then reads back
// the quiz state, texts, positions, sounds and button colours. The fixture opens the home scene
// before each test, and its helpers build on each other: step 1 and a right press on the whole
// girl lead to the zoom stage, and a right press there leads to a finished location question. The
// waits fall just before or just after the moment something is due, so changing a delay in the
// scene moves the numbers here. Wrong presses share one counter, and the second one in a stage
// decides it.
class Adenoidectomie : public ConditionScene {
protected:
    void SetUp() override { open("AdenoidectomieAccueil"); }

    // The wait has to outlast the 4 s before the stage changes. Any shorter, and the next press
    // would come while Etape is still CestOu.
    void reach_zoom_stage() {
        open_step(1);
        game_.press_object("ZoneNez");
        game_.seconds(4.1);
    }
    // By 4.1 s both late effects are over: the mark that frees Button2 at 3 s and the badge that
    // goes at 4 s. A test that needs the time between the two must stop earlier by itself.
    void pass_location() {
        reach_zoom_stage();
        game_.press_object("ZoneVegetations");
        game_.seconds(4.1);
    }
    // Each shown object of that name adds 1, so a second badge left on top of the first gives 2
    // where a plain "is it shown" could not tell.
    int badges() {
        int n = 0;
        game_.scene().walk_shown([&](SceneObject& o) { n += o.name == "BouttonBravo"; });
        return n;
    }
    // Two misses use up the stage's allowance. No time passes here, so the caller sees the state
    // as it is right after the second press.
    void fail_first_stage() {
        open_step(1);
        game_.press_object("ZoneCorps");
        game_.press_object("ZoneCorps");
    }
};

// PlayZoom is compared with an optional holding false, so a parameter without a value fails the
// test as well.
TEST_F(Adenoidectomie, OpeningSetsNoAnimation) {
    open_step(1);
    EXPECT_EQ(quiz().state().animFemme.id, game_.object("PetiteFille").id());
    EXPECT_EQ(game_.object("PetiteFille").animator->get_bool("PlayZoom"), std::optional<bool>(false));
    EXPECT_TRUE(shown("CestOuQuestion"));
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{300, 260, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_prompt);
}

TEST_F(Adenoidectomie, RightFirstStageThenZoom) {
    open_step(1);
    game_.press_object("ZoneNez");
    // The first right press is praised but decides nothing: no ResultName, no AffichageResults.
    // The frame already carries the zoom prompt while Etape stays at CestOu for 4 s more.
    EXPECT_EQ(sounds("PlayBravoSon"), 1);
    EXPECT_TRUE(shown("BouttonBravo"));
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{350, -245, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().two_stage_location->zoom_prompt);
    EXPECT_FALSE(shown("CestOuQuestion"));
    EXPECT_EQ(game_.object("PetiteFille").animator->get_bool("PlayZoom"), std::optional<bool>(true));
    EXPECT_TRUE(quiz().state().ResultName.empty());
    EXPECT_FALSE(quiz().state().AffichageResults);

    // 3.9 s, then 4.1 s in all, bracket the change of stage at 4 s: neither an early nor a late
    // change passes.
    game_.seconds(3.9);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOu);
    EXPECT_FALSE(shown("CestOuZoomQuestion"));
    game_.seconds(0.2);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuZoom);
    EXPECT_TRUE(shown("CestOuZoomQuestion"));
    EXPECT_FALSE(shown("BouttonBravo"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().two_stage_location->zoom_prompt);
    EXPECT_TRUE(shown("PetiteFille"));
}

TEST_F(Adenoidectomie, RightZoomStageMarksAfterThreeSeconds) {
    reach_zoom_stage();
    game_.press_object("ZoneVegetations");
    EXPECT_EQ(quiz().state().ResultName, "AdenoidectomieCestOuOk");
    EXPECT_TRUE(quiz().state().AffichageResults);
    EXPECT_TRUE(shown("CestOuRéponse"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_right);
    // At 3.05 s the mark, the point and Button2 are there with the badge still up; the further
    // second, 4.05 s in all, sees the badge go and the girl stay.
    game_.seconds(3.05);
    EXPECT_TRUE(shown("AdenoidectomieCestOuOk"));
    EXPECT_EQ(button("Button1").image_colour, colours::green);
    EXPECT_TRUE(button("Button2").interactable);
    EXPECT_EQ(quiz().state().Score, 1);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuTerminee);
    EXPECT_TRUE(shown("BouttonBravo"));
    game_.seconds(1.0);
    EXPECT_FALSE(shown("BouttonBravo"));
    EXPECT_TRUE(shown("PetiteFille"));
}

TEST_F(Adenoidectomie, FailedZoomStageAfterAWrongFirstPress) {
    open_step(1);
    game_.press_object("ZoneCorps");
    game_.press_object("ZoneNez");
    game_.seconds(4.1);
    // The right press has cleared the earlier miss, so the zoom stage takes two misses of its own:
    // the first ZoneTete leaves the result open, the second is logged as "Essaie: 2" and fails it.
    EXPECT_EQ(quiz().state().NbEssaie, 0);
    game_.press_object("ZoneTete");
    EXPECT_FALSE(quiz().state().AffichageResults);
    game_.press_object("ZoneTete");
    EXPECT_TRUE(logged("Essaie: 2non c'est : CestOuClickNok"));
    EXPECT_TRUE(logged("FinCestOuZoomHS"));
    EXPECT_EQ(quiz().state().ResultName, "AdenoidectomieCestOuHS");
    EXPECT_TRUE(shown("BouttonPerdu"));
    EXPECT_TRUE(shown("CestOuRéponse"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_wrong);
    game_.seconds(3.05);
    EXPECT_TRUE(shown("AdenoidectomieCestOuHS"));
    EXPECT_EQ(button("Button1").image_colour, colours::magenta);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuTerminee);
    EXPECT_EQ(quiz().state().Score, 0);
}

TEST_F(Adenoidectomie, FailedFirstStageShowsTheAnswerOnTheEnlargedView) {
    fail_first_stage();
    EXPECT_TRUE(logged("Essaie: 1non c'est : CestOuClickNok"));
    EXPECT_TRUE(logged("Echec !!"));
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuHs);
    EXPECT_EQ(sounds("PlayPerduSon"), 1);
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_wrong);
    EXPECT_EQ(game_.object("PetiteFille").animator->get_bool("PlayZoom"), std::optional<bool>(true));

    // A failed first stage still goes on to the enlarged view, now with the answer beside the
    // question and the lost badge gone.
    game_.seconds(4.05);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuZoom);
    EXPECT_TRUE(shown("CestOuZoomQuestion"));
    EXPECT_TRUE(shown("CestOuRéponse"));
    EXPECT_FALSE(shown("BouttonPerdu"));

    // The result is decided: the enlarged view takes no answer.
    game_.press_object("ZoneVegetations");
    game_.press_object("ZoneTete");
    EXPECT_EQ(sounds("PlayBravoSon"), 0);
    EXPECT_EQ(sounds("PlayPerduSon"), 1);

    game_.seconds(3.0);
    // No location result named the mark in this flow.
    ASSERT_TRUE(shown(""));
    EXPECT_EQ(game_.scene().get(game_.object("").parent)->name, "FinalResults");
    EXPECT_EQ(button("Button1").image_colour, colours::magenta);
    EXPECT_TRUE(button("Button2").interactable);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuTerminee);
    EXPECT_EQ(quiz().state().Score, 0);
}

TEST_F(Adenoidectomie, TargetMarkerAtEveryPress) {
    pass_location();
    game_.seconds(1.0);
    open_step(2);
    // Time alone must not bring the marker: it is still absent after these 0.8 s and appears with
    // the press on the box.
    game_.seconds(0.8);
    EXPECT_FALSE(shown("Cible"));
    game_.press_object("CaseAcocher1");
    EXPECT_TRUE(shown("Cible"));
}

TEST_F(Adenoidectomie, DefinitionRemovesTheGirlEvenWithoutAFrame) {
    pass_location();
    // Step 2 must not depend on an active frame: it still removes the girl, clears both location
    // objects and sets its own prompt.
    game_.object("CadreQuestionRéponse").active = false;
    open_step(2);
    EXPECT_FALSE(shown("PetiteFille"));
    EXPECT_EQ(quiz().state().Etape, Etape::CestQuoi);
    EXPECT_FALSE(shown("CestOuZoomQuestion"));
    EXPECT_FALSE(shown("CestOuRéponse"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), "Sélectionner la ou les bonne(s) définition(s) puis valider");
}

TEST_F(Adenoidectomie, DefinitionStopsWithoutTheGirl) {
    pass_location();
    // With the girl inactive, step 2 stops before showing its question, and Button2 stays usable.
    game_.object("PetiteFille").active = false;
    open_step(2);
    EXPECT_TRUE(button("Button2").interactable);
    EXPECT_FALSE(shown("CestQuoiQuestion"));
}

// Button2 comes at 3 s while the Bravo badge stays until 4 s: pressed in
// between, the badge still goes at 4 s and leaves none behind.
TEST_F(Adenoidectomie, Button2BeforeTheBadgeGoes) {
    reach_zoom_stage();
    game_.press_object("ZoneVegetations");
    game_.seconds(3.05);
    open_step(2);
    EXPECT_EQ(badges(), 1);
    game_.seconds(0.9);
    EXPECT_EQ(badges(), 0);
    // The extra 4 s would bring out a second badge that was raised late.
    game_.seconds(4.0);
    EXPECT_EQ(badges(), 0);
}

TEST_F(Adenoidectomie, CheckBoxResultsAfterThreeSeconds) {
    pass_location();
    open_step(2);
    tick({2});
    validate();
    EXPECT_TRUE(logged("Yeahhhhhhh goood job !!!"));
    // 2.9 s and 3.1 s bracket the result's arrival at 3 s. The score of 2 is the location point
    // plus this one, and the badge outlives the result, gone by 4.1 s.
    game_.seconds(2.9);
    EXPECT_FALSE(button("Button3").interactable);
    game_.seconds(0.2);
    EXPECT_TRUE(button("Button3").interactable);
    EXPECT_EQ(quiz().state().Score, 2);
    EXPECT_TRUE(shown("BouttonBravo"));
    game_.seconds(1.0);
    EXPECT_FALSE(shown("BouttonBravo"));
}

} // namespace
} // namespace pediachir::testing
