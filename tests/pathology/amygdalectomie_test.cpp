// The tonsillectomy scene: the location question in two stages around the
// figure's open mouth, and the scene's own departures, in simulated time.
#include "quiz_test_support.hpp"

namespace pediachir::testing {
namespace {

// Follows the scene along its timeline, pressing zones and boxes and checking what has changed
// after each wait. A right press on the whole figure starts a chain of delayed steps: the mouth
// opens, the stage changes, the zoom effect plays, and then the enlarged question takes presses. A
// result there is marked about 5 s later, which frees the button of the next step. The fixture's
// helpers jump to the end of these stretches, so their waits rest on the delays that the detailed
// tests check one by one.
class Amygdalectomie : public ConditionScene {
protected:
    void SetUp() override { open("AmygdalectomieAccueil"); }

    // Keeps the optional instead of a plain bool, so that a parameter without a value does not
    // pass for false.
    std::optional<bool> figure(const std::string& parameter) { return game_.object("Femme").animator->get_bool(parameter); }
    // Right on the whole figure, then waits for the enlarged view.
    void reach_zoom_stage() {
        open_step(1);
        game_.press_object("ZoneGorge");
        // The waits checked in RightFirstStageOpensTheMouthThenZooms add up to 1.9 + 0.1 + 1.0 +
        // 0.3 + 2.0 = 5.3 s before the enlarged question is seen; 5.4 s lands just after it.
        game_.seconds(5.4);
    }
    // Either tonsil counts as right; this takes the left one. The mark is absent at 4.05 s and
    // present at 5.05 s, so 5.1 s is enough for Button2 to be usable.
    void pass_location() {
        reach_zoom_stage();
        game_.press_object("ZoneAmygdaleGauche");
        game_.seconds(5.1);
    }
    // Ticks come before validation and no time passes afterwards. The caller must let about 5 s go
    // by before opening the next step, whose button is freed only with the result.
    void answer(int step, const std::vector<int>& boxes) {
        open_step(step);
        tick(boxes);
        validate();
    }
};

TEST_F(Amygdalectomie, FigureIsCopiedAndTheFigureSequenceOpensTheQuestion) {
    EXPECT_EQ(quiz().state().FemmeObj.id, game_.object("Femme").id());
    EXPECT_FALSE(shown("CestOuQuestion"));
    open_step(1);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOu);
    EXPECT_EQ(button("Button1").image_colour, colours::cyan);
    // Both animator flags are already back to false once the question is open, so a later true for
    // PlayOuvreLaBouche can only come from an answer.
    EXPECT_EQ(figure("ReturnIdle"), std::optional<bool>(false));
    EXPECT_EQ(figure("PlayOuvreLaBouche"), std::optional<bool>(false));
    EXPECT_TRUE(shown("CestOuQuestion"));
    EXPECT_TRUE(quiz().state().ActiveClickOnTag);
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{300, 260, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_prompt);
}

TEST_F(Amygdalectomie, RightFirstStageOpensTheMouthThenZooms) {
    open_step(1);
    game_.press_object("ZoneGorge");
    // The name has no Ok or HS ending yet: passing the first stage gives neither a result to
    // display nor a Bravo sound.
    EXPECT_EQ(quiz().state().ResultName, "AmygdalectomieCestOu");
    EXPECT_EQ(quiz().state().NbEssaie, 0);
    EXPECT_FALSE(quiz().state().AffichageResults);
    EXPECT_EQ(sounds("PlayBravoSon"), 0);
    game_.frames(1);
    EXPECT_FALSE(shown("CadreQuestionRéponse"));

    // The question must survive 1.9 s and be gone at 2 s, when the mouth starts to open. Etape has
    // not moved by then.
    game_.seconds(1.9);
    EXPECT_TRUE(shown("CestOuQuestion"));
    game_.seconds(0.1);
    EXPECT_FALSE(shown("CestOuQuestion"));
    EXPECT_EQ(figure("PlayOuvreLaBouche"), std::optional<bool>(true));
    EXPECT_EQ(quiz().state().Etape, Etape::CestOu);

    // About 3 s after the press the stage changes and the mouth flag drops again, so it is true
    // for about one second only. The zoom effect has not started yet.
    game_.seconds(1.0);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuZoom);
    EXPECT_EQ(figure("PlayOuvreLaBouche"), std::optional<bool>(false));
    EXPECT_EQ(figure("PlaySeRhabiller"), std::optional<bool>(false));
    EXPECT_FALSE(shown("CestOuEffetZoom"));

    game_.seconds(0.3);
    EXPECT_TRUE(shown("CestOuEffetZoom"));
    EXPECT_EQ(sounds("PlayZoomSon"), 1);
    EXPECT_FALSE(shown("CestOuQuestionZoom"));

    // About 5.3 s in, the enlarged question replaces both the effect and the figure, and presses
    // on zones count again.
    game_.seconds(2.0);
    EXPECT_FALSE(shown("CestOuEffetZoom"));
    EXPECT_TRUE(shown("CestOuQuestionZoom"));
    EXPECT_FALSE(shown("Femme"));
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{300, 300, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().two_stage_location->zoom_prompt);
    EXPECT_TRUE(quiz().state().ActiveClickOnTag);
}

TEST_F(Amygdalectomie, RightZoomStageWinsThePoint) {
    reach_zoom_stage();
    game_.press_object("ZoneAmygdaleDroite");
    EXPECT_EQ(quiz().state().ResultName, "AmygdalectomieCestOuOk");
    EXPECT_TRUE(quiz().state().AffichageResults);
    EXPECT_TRUE(shown("BouttonBravo"));
    EXPECT_TRUE(shown("CestOuRéponse"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_right);
    EXPECT_EQ(sounds("PlayBravoSon"), 1);
    EXPECT_FALSE(shown("Cible"));  // no target marker in the zoom stage

    // The badge goes before the mark comes: at 4.05 s neither is shown, at 5.05 s the mark, the
    // colour and the point are all there.
    game_.seconds(4.05);
    EXPECT_FALSE(shown("BouttonBravo"));
    EXPECT_FALSE(shown("AmygdalectomieCestOuOk"));
    game_.seconds(1.0);
    EXPECT_TRUE(shown("AmygdalectomieCestOuOk"));
    EXPECT_EQ(button("Button1").image_colour, colours::green);
    EXPECT_TRUE(button("Button2").interactable);
    EXPECT_EQ(quiz().state().Score, 1);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuTerminee);
}

// One counter for both stages: a right first-stage press gives the zoom stage
// a fresh allowance of two wrong presses.
TEST_F(Amygdalectomie, FailedZoomStageAfterAWrongFirstPress) {
    open_step(1);
    game_.press_object("ZoneCorps");
    EXPECT_EQ(quiz().state().NbEssaie, 1);
    game_.press_object("ZoneGorge");
    EXPECT_EQ(quiz().state().NbEssaie, 0);
    // The counter was put back to 0 by the right press, so the first ZoneBouche brings it to 1
    // without a result and the second fails the stage.
    game_.seconds(5.4);
    game_.press_object("ZoneBouche");
    EXPECT_EQ(quiz().state().NbEssaie, 1);
    EXPECT_FALSE(quiz().state().AffichageResults);
    game_.press_object("ZoneBouche");
    EXPECT_EQ(quiz().state().ResultName, "AmygdalectomieCestOuHS");
    EXPECT_TRUE(quiz().state().AffichageResults);
    EXPECT_TRUE(shown("BouttonPerdu"));
    EXPECT_TRUE(shown("CestOuRéponse"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_wrong);
    EXPECT_EQ(sounds("PlayPerduSon"), 1);

    game_.seconds(3.05);
    EXPECT_FALSE(shown("BouttonPerdu"));
    game_.seconds(2.0);
    EXPECT_TRUE(shown("AmygdalectomieCestOuHS"));
    EXPECT_EQ(button("Button1").image_colour, colours::magenta);
    EXPECT_TRUE(button("Button2").interactable);
    EXPECT_EQ(quiz().state().Score, 0);
    // A failed zoom stage leaves Etape at CestOuZoom, where a right one ends at CestOuTerminee.
    // Step 2 must therefore open from either and clear the enlarged question and its answer
    // itself.
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuZoom);

    open_step(2);
    EXPECT_EQ(quiz().state().Etape, Etape::CestQuoi);
    EXPECT_FALSE(shown("CestOuQuestionZoom"));
    EXPECT_FALSE(shown("CestOuRéponse"));
    EXPECT_TRUE(shown("CestQuoiQuestion"));
}

TEST_F(Amygdalectomie, FailedFirstStageShowsTheAnswerWithoutAZoomQuestion) {
    open_step(1);
    game_.press_object("ZoneCorps");
    game_.press_object("ZoneCorps");
    EXPECT_EQ(quiz().state().ResultName, "AmygdalectomieCestOuHS");
    EXPECT_FALSE(quiz().state().ActiveClickOnTag);
    EXPECT_TRUE(quiz().state().AffichageResults);
    EXPECT_TRUE(shown("BouttonPerdu"));
    EXPECT_EQ(sounds("PlayPerduSon"), 1);

    // Counted from the second miss, the checks fall at 2.05 s (mouth open), 4.05 s (badge gone,
    // zoom effect), 6.05 s (enlarged view), 7.05 s (answer) and 9.05 s (mark). Shifting one wait
    // shifts all those after it.
    game_.seconds(2.05);
    EXPECT_EQ(figure("PlayOuvreLaBouche"), std::optional<bool>(true));
    EXPECT_FALSE(shown("CestOuQuestion"));
    game_.seconds(2.0);
    EXPECT_TRUE(quiz().state().ActiveClickOnTag);
    EXPECT_FALSE(shown("BouttonPerdu"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_wrong);
    EXPECT_TRUE(shown("CestOuEffetZoom"));
    EXPECT_EQ(sounds("PlayZoomSon"), 1);

    game_.seconds(2.0);
    EXPECT_TRUE(shown("CestOuQuestionZoom"));
    EXPECT_FALSE(shown("CestOuEffetZoom"));
    EXPECT_FALSE(shown("Femme"));
    // The enlarged view has its own text for this flow, in place of location_feedback_wrong. The
    // sheet must provide it, since it is read here without a test.
    EXPECT_EQ(text("CadreQuestionRéponseText"), *quiz().sheet().two_stage_location->answer_after_failed_first_stage);
    EXPECT_FALSE(shown("CestOuRéponse"));
    game_.seconds(1.0);
    EXPECT_TRUE(shown("CestOuRéponse"));

    // The enlarged view only shows the answer: its presses move the counter and nothing else.
    game_.press_object("ZoneAmygdaleGauche");
    game_.press_object("ZoneBouche");
    EXPECT_EQ(sounds("PlayBravoSon"), 0);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOu);

    game_.seconds(2.0);
    EXPECT_TRUE(shown("AmygdalectomieCestOuHS"));
    EXPECT_EQ(button("Button1").image_colour, colours::magenta);
    EXPECT_TRUE(button("Button2").interactable);
    // Etape never leaves CestOu in this flow, even once the mark is up and Button2 is usable.
    EXPECT_EQ(quiz().state().Etape, Etape::CestOu);
    EXPECT_EQ(quiz().state().Score, 0);
}

// The first stage's zones stay pickable for 2 s after it is passed: a right
// press there stops at the missing frame, wrong ones count without failing it.
TEST_F(Amygdalectomie, PressesAfterAPassedFirstStage) {
    open_step(1);
    game_.press_object("ZoneGorge");
    game_.seconds(0.5);
    game_.press_object("ZoneGorge");
    game_.press_object("ZoneCorps");
    game_.press_object("ZoneCorps");
    EXPECT_EQ(quiz().state().NbEssaie, 2);
    EXPECT_EQ(quiz().state().ResultName, "AmygdalectomieCestOu");
    EXPECT_FALSE(quiz().state().AffichageResults);
    // 5.5 s after the first right press the enlarged question is up. A single zoom sound shows
    // that the second right press did not start the sequence again.
    game_.seconds(5.0);
    EXPECT_TRUE(shown("CestOuQuestionZoom"));
    EXPECT_EQ(sounds("PlayZoomSon"), 1);
    EXPECT_EQ(sounds("PlayPerduSon"), 0);
    // The counter is already at its limit: the next wrong press ends the zoom stage.
    game_.press_object("ZoneBouche");
    EXPECT_EQ(quiz().state().ResultName, "AmygdalectomieCestOuHS");
    EXPECT_EQ(sounds("PlayPerduSon"), 1);
}

TEST_F(Amygdalectomie, PressesAfterTheZoomStageResultGiveNoSecondResult) {
    reach_zoom_stage();
    game_.press_object("ZoneAmygdaleGauche");
    game_.press_object("ZoneBouche");
    game_.press_object("ZoneBouche");
    game_.press_object("ZoneAmygdaleDroite");
    // Once the zoom result is known, misses are not even counted, and after the wait the score is
    // 1 and not 2 despite two right presses.
    EXPECT_EQ(quiz().state().NbEssaie, 0);
    EXPECT_EQ(sounds("PlayBravoSon"), 1);
    EXPECT_EQ(sounds("PlayPerduSon"), 0);
    game_.seconds(5.1);
    EXPECT_EQ(quiz().state().Score, 1);
}

TEST_F(Amygdalectomie, OnlyFiveBoxesReactAndNoCheckIsLogged) {
    pass_location();
    open_step(2);
    quiz().CaseAcocher(6);  // as a button bound to box 6 would
    // Boxes are numbered from 1 and the array from 0, so box 6 is index 5. The ignored box must
    // not bring up the validate button either.
    EXPECT_FALSE(quiz().state().CaseAcocherChecked[5]);
    EXPECT_FALSE(shown("BoutonValider"));
    tick({1});
    validate();
    EXPECT_EQ(quiz().state().ResultName, "AmygdalectomieCestQuoiOk");
    EXPECT_FALSE(logged("Yeahhhhhhh goood job !!!"));
    EXPECT_FALSE(logged("Echec !!"));
}

TEST_F(Amygdalectomie, WrongCheckBoxBadgeStaysThreeSeconds) {
    pass_location();
    answer(2, {2});
    EXPECT_EQ(at("BouttonPerdu"), (Position{120, -35, 0}));
    // 2.9 s and 3.1 s bracket the badge's end at 3 s; the result itself, colour and next button,
    // is read at 5.1 s.
    game_.seconds(2.9);
    EXPECT_TRUE(shown("BouttonPerdu"));
    game_.seconds(0.2);
    EXPECT_FALSE(shown("BouttonPerdu"));
    game_.seconds(2.0);
    EXPECT_EQ(button("Button2").image_colour, colours::magenta);
    EXPECT_TRUE(button("Button3").interactable);
}

TEST_F(Amygdalectomie, HomeButtonWaitsForTheLastResultThenTheSummaryKeepsItOn) {
    pass_location();
    answer(2, {1});
    game_.seconds(5.1);
    answer(3, {1, 2});
    game_.seconds(5.1);
    answer(4, {1, 4});
    // Etape moves on as soon as the last answer is validated, but the home button waits for the
    // result at 5 s, bracketed by 4.9 s and 5.1 s.
    EXPECT_EQ(quiz().state().Etape, Etape::Continuer);
    EXPECT_FALSE(button("ButtonAccueil").interactable);
    game_.seconds(4.9);
    EXPECT_FALSE(button("ButtonAccueil").interactable);
    game_.seconds(0.2);
    EXPECT_TRUE(button("ButtonAccueil").interactable);
    EXPECT_EQ(button("ButtonAccueil").image_colour, colours::green);

    // The first press opens the summary, here without light or siren, and leaves the button
    // usable. The second one is followed by the saved score: 4, one point for the location and one
    // for each of steps 2 to 4.
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(quiz().state().Etape, Etape::Accueil);
    EXPECT_TRUE(shown("Résumer"));
    EXPECT_FALSE(shown("Gyrophare"));
    EXPECT_EQ(sounds("PlayGyrophareSon"), 0);
    EXPECT_TRUE(button("ButtonAccueil").interactable);
    game_.seconds(1.0);
    game_.press_object("ButtonAccueil");
    game_.frames(1);
    EXPECT_EQ(game_.settings.get("AmygdalectomieScore"), 4);
}

} // namespace
} // namespace pediachir::testing
