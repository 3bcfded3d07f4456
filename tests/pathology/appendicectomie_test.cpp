// The reference condition scene, played through presses in simulated time.
#include "quiz_test_support.hpp"

namespace pediachir::testing {
namespace {

// Each test opens the scene afresh through SetUp and then drives it by presses and simulated
// seconds. The two helpers split a right location answer into its press and the wait after it, so
// a test can stop between them while the result is announced but the point not yet given.
class Appendicectomie : public ConditionScene {
protected:
    void SetUp() override { open("AppendicectomieAccueil"); }

    // Leaves the clock just after the right press: feedback is up, Score is still 0 and Button2
    // cannot yet be relied on. Call finish_location before opening step 2.
    void answer_location_right() {
        open_step(1);
        game_.press_object("ZoneReponse");
    }
    // The timeline test finds Score at 0 after 4.1 s and at 1 after 5.1 s, so this wait carries
    // the scene past the arrival of the result mark, which is also when Button2 is expected to be
    // usable.
    void finish_location() { game_.seconds(5.1); }
};

TEST_F(Appendicectomie, OpeningTheLocationQuestion) {
    open_step(1);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOu);
    EXPECT_FALSE(button("Button1").interactable);
    EXPECT_EQ(button("Button1").image_colour, colours::cyan);
    EXPECT_TRUE(quiz().state().ActiveClickOnTag);
    EXPECT_TRUE(shown("CestOuQuestion"));
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{300, 260, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_prompt);
    // Comparing with an optional makes the check fail when the animator has no such parameter, as
    // well as when it is false.
    EXPECT_EQ(game_.object("Femme").animator->get_bool("PlayTournerADroite"), std::optional<bool>(true));
    EXPECT_EQ(sounds("PlayClickBoutonSon"), 1);
}

// Follows one right press through three moments: feedback at once, the figure and the badge gone
// by 3.9 + 0.2 = 4.1 s, then mark, button colours and point by 5.1 s. The waits add up, so
// changing one shifts every later check.
TEST_F(Appendicectomie, RightLocationTimeline) {
    answer_location_right();
    EXPECT_TRUE(logged("Hit Collider: CestOuClickOk sur l'objet ZoneReponse"));
    EXPECT_EQ(sounds("PlayBravoSon"), 1);
    // Here the badge keeps its template's own place; the definition question puts it at (120, -35,
    // 0) instead.
    EXPECT_EQ(at("BouttonBravo"), game_.scene().find_template("BouttonBravo")->local_position);
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{337, -75, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"),
              quiz().sheet().location_feedback_right);
    EXPECT_FALSE(shown("CestOuQuestion"));
    EXPECT_TRUE(shown("CestOuRéponse"));
    EXPECT_TRUE(quiz().state().AffichageResults);

    game_.seconds(3.9);
    EXPECT_TRUE(shown("Femme"));
    game_.seconds(0.2);
    EXPECT_FALSE(shown("Femme"));
    EXPECT_FALSE(shown("BouttonBravo"));
    // The figure has already gone, yet the point is still pending: clearing the figure and scoring
    // are separate steps.
    EXPECT_EQ(quiz().state().Score, 0);

    game_.seconds(1.0);
    SceneObject& mark = game_.object("AppendicectomieCestOuOk");
    EXPECT_EQ(game_.scene().get(mark.parent)->name, "FinalResults");
    const Position b1 = at("Button1");
    // The mark stands 137 units to the right of its step button, at the same height and depth.
    EXPECT_EQ(at("AppendicectomieCestOuOk"), (Position{b1.x + 137, b1.y, b1.z}));
    EXPECT_EQ(button("Button1").image_colour, colours::green);
    EXPECT_FALSE(button("Button1").interactable);
    EXPECT_TRUE(button("Button2").interactable);
    EXPECT_EQ(quiz().state().Score, 1);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuTerminee);
}

TEST_F(Appendicectomie, TwoWrongPressesEndTheLocationAsWrong) {
    open_step(1);
    game_.press_object("ZoneCorps");
    EXPECT_TRUE(logged("Essaie: 1non c'est : CestOuClickNok"));
    // One miss is no verdict: the question stays open and its prompt visible. The second miss
    // brings the failure message, the sound and the badge.
    EXPECT_FALSE(logged("Echec !!"));
    EXPECT_TRUE(shown("CadreQuestionRéponse"));
    game_.seconds(0.8);  // the first target marker has gone
    game_.press_object("ZoneCorps");
    EXPECT_TRUE(logged("Essaie: 2non c'est : CestOuClickNok"));
    EXPECT_TRUE(logged("Echec !!"));
    EXPECT_EQ(sounds("PlayPerduSon"), 1);
    EXPECT_TRUE(shown("BouttonPerdu"));
    EXPECT_EQ(text("CadreQuestionRéponseText"),
              quiz().sheet().location_feedback_wrong);
    finish_location();
    // The figure stays with the right place ringed on it, until the definition question.
    EXPECT_TRUE(shown("Femme"));
    EXPECT_TRUE(shown("CestOuBonnePlace1"));
    EXPECT_TRUE(shown("AppendicectomieCestOuHS"));
    EXPECT_EQ(button("Button1").image_colour, colours::magenta);
    // A wrong answer gives no point but still opens the next question, so a learner can go through
    // the whole sheet whatever the results.
    EXPECT_EQ(quiz().state().Score, 0);
    EXPECT_TRUE(button("Button2").interactable);
}

// The first miss raises the count and the right press that follows puts it back to 0. ResultName
// is read with no wait because it is chosen at the press, well before its mark is displayed.
TEST_F(Appendicectomie, WrongThenRightGivesOkAndResetsTheCount) {
    open_step(1);
    game_.press_object("ZoneCorps");
    game_.seconds(0.8);
    game_.press_object("ZoneReponse");
    EXPECT_EQ(quiz().state().NbEssaie, 0);
    EXPECT_EQ(quiz().state().ResultName, "AppendicectomieCestOuOk");
}

TEST_F(Appendicectomie, TargetMarkerOnEveryPressWhileLocating) {
    game_.press(600, -300);  // before the question: nothing at all
    EXPECT_FALSE(shown("Cible"));
    open_step(1);
    game_.press(600, -300);  // hits nothing: marker at the origin, no dispatch
    EXPECT_EQ(at("Cible"), (Position{0, 0, 0}));
    // With nothing under the pointer no tag is recorded, so the press cannot be judged as an
    // answer.
    EXPECT_TRUE(quiz().state().TestOnClick.empty());
    game_.press_object("ZoneCorps");  // within 0.7 s: no second marker
    // Still the origin, left by the earlier press that hit nothing: a marker on display is not
    // moved by a new press. Once it has gone, the same press on ZoneCorps puts one at a real
    // place.
    EXPECT_EQ(at("Cible"), (Position{0, 0, 0}));
    game_.seconds(0.7);
    EXPECT_FALSE(shown("Cible"));
    game_.press_object("ZoneCorps");
    EXPECT_TRUE(shown("Cible"));
    EXPECT_NE(at("Cible"), (Position{0, 0, 0}));
}

TEST_F(Appendicectomie, LocationResultIsGivenOnce) {
    answer_location_right();
    // Long enough for the 0.7 s target marker to go, and short of the 4 s or so after which the
    // figure leaves, so the second press still has a zone to hit.
    game_.seconds(0.8);
    // The zones are hidden with the question; shown again, a second right press gives no second result.
    game_.scene().get(quiz().state().CestOuQuestionObj)->active = true;
    game_.press_object("ZoneReponse");
    EXPECT_EQ(sounds("PlayBravoSon"), 1);
    game_.frames(1);
    EXPECT_FALSE(shown("CadreQuestionRéponse"));
    EXPECT_TRUE(shown("CestOuRéponse"));
}

// Boxes are numbered from 1 and their states from 0, so box 3 is CaseAcocherChecked[2]. Pressing
// it twice must bring the state back to false and remove its cross.
TEST_F(Appendicectomie, CheckBoxTogglesAndTheValidateButton) {
    answer_location_right();
    finish_location();
    open_step(2);
    EXPECT_EQ(quiz().state().Etape, Etape::CestQuoi);
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{124, 283, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), "Sélectionner la ou les bonne(s) définition(s) puis valider");
    EXPECT_FALSE(shown("BoutonValider"));

    tick({3});
    const Position box = at("CaseAcocher3");
    EXPECT_EQ(at("CroixCheckCaseAcocher3"), (Position{box.x + 7, box.y + 8, box.z}));
    EXPECT_TRUE(quiz().state().CaseAcocherChecked[2]);
    EXPECT_EQ(at("BoutonValider"), quiz().sheet().validate_button);
    tick({3});
    EXPECT_FALSE(quiz().state().CaseAcocherChecked[2]);
    EXPECT_FALSE(shown("CroixCheckCaseAcocher3"));
    // The button is absent until the first tick, then stays even when no box is left ticked.
    EXPECT_TRUE(shown("BoutonValider"));
    // Unticking plays the same sound as ticking, hence two for one box pressed twice.
    EXPECT_EQ(sounds("PlayCocherCaseSon"), 2);
}

// A box is a button over its whole row: a press on its caption ticks it when
// it ends there, and a press that ends elsewhere ticks nothing.
TEST_F(Appendicectomie, ABoxActsWhenThePressOnItsRowEndsThere) {
    answer_location_right();
    finish_location();
    open_step(2);
    const Position caption = at("CestQuoiQuestionTexte3");
    // The press is built by hand from two input frames, because game_.press goes down and up at
    // one place and could not show a press that slides off the row.
    InputFrame down;
    // Input frames carry screen coordinates, while scene positions are in world units, hence the
    // conversion through the camera.
    down.pointer = game_.game().camera().world_to_screen({caption.x, caption.y});
    down.pointer_went_down = down.pointer_held = true;
    game_.frames(1, down);
    EXPECT_FALSE(quiz().state().CaseAcocherChecked[2]);
    InputFrame up_elsewhere;
    up_elsewhere.pointer = game_.game().camera().world_to_screen({caption.x, caption.y - 200});
    up_elsewhere.pointer_went_up = true;
    game_.frames(1, up_elsewhere);
    EXPECT_FALSE(quiz().state().CaseAcocherChecked[2]);
    EXPECT_EQ(sounds("PlayCocherCaseSon"), 0);

    // The same caption with a complete press now ticks the box, which shows that the earlier
    // release elsewhere was what prevented it.
    game_.press(caption.x, caption.y);
    EXPECT_TRUE(quiz().state().CaseAcocherChecked[2]);
    EXPECT_TRUE(shown("CroixCheckCaseAcocher3"));
    EXPECT_EQ(sounds("PlayCocherCaseSon"), 1);
    EXPECT_TRUE(shown("BoutonValider"));
}

// Validation takes effect in two parts: the verdict, the feedback and the removal of the button
// and crosses are immediate, while the mark and the point, from 1 to 2, come about five seconds
// later.
TEST_F(Appendicectomie, DefinitionRightThenItsMark) {
    answer_location_right();
    finish_location();
    open_step(2);
    tick({2});
    validate();
    EXPECT_TRUE(logged("Yeahhhhhhh goood job !!!"));
    EXPECT_FALSE(quiz().state().ActiveClickOnTag);
    EXPECT_FALSE(shown("BoutonValider"));
    EXPECT_FALSE(shown("CroixCheckCaseAcocher2"));
    EXPECT_EQ(at("BouttonBravo"), (Position{120, -35, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), "Bravo : c'est bien la bonne réponse !");
    EXPECT_TRUE(shown("CestQuoiRéponse"));
    EXPECT_EQ(quiz().state().Score, 1);
    game_.seconds(5.05);
    EXPECT_TRUE(shown("AppendicectomieCestQuoiOk"));
    EXPECT_EQ(quiz().state().Score, 2);
    EXPECT_EQ(button("Button2").image_colour, colours::green);
    EXPECT_TRUE(button("Button3").interactable);
    // Unlike the location question, which moves to CestOuTerminee with its mark, this one keeps
    // its step value until the next question opens.
    EXPECT_EQ(quiz().state().Etape, Etape::CestQuoi);
}

// The right boxes are 2, 3 and 4, so ticking 1 as well makes the answer wrong: the set must match
// exactly, with no partial credit. Score stays at 2, from location and definition.
TEST_F(Appendicectomie, SignsWrongWithAnExtraBox) {
    answer_location_right();
    finish_location();
    open_step(2);
    tick({2});
    validate();
    game_.seconds(5.1);
    open_step(3);
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{116, 266, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), "Sélectionner la ou les bonne(s) proposition(s) puis valider");
    tick({1, 2, 3, 4});
    validate();
    EXPECT_TRUE(logged("Echec !!"));
    EXPECT_EQ(text("CadreQuestionRéponseText"), "Voici ce qu'il fallait répondre:");
    game_.seconds(5.1);
    EXPECT_TRUE(shown("AppendicectomieQuelsSignesHS"));
    EXPECT_EQ(button("Button3").image_colour, colours::magenta);
    EXPECT_EQ(quiz().state().Score, 2);
}

// Replays three right answers, the location, box 2, then boxes 2, 3 and 4, so its tests start on
// the monitoring question with a Score of 3.
class AppendicectomieToTheLastQuestion : public Appendicectomie {
protected:
    void SetUp() override {
        Appendicectomie::SetUp();
        answer_location_right();
        finish_location();
        for (auto [step, boxes] : {std::pair{2, std::vector{2}}, std::pair{3, std::vector{2, 3, 4}}}) {
            open_step(step);
            tick(boxes);
            validate();
            // Each wait lets the mark arrive and unlock the next step button before the loop opens
            // it.
            game_.seconds(5.1);
        }
        // Must come before open_step(4): the sound test expects exactly the two sounds of that
        // opening.
        game_.platform.sounds.clear();
        open_step(4);
    }
};

TEST_F(AppendicectomieToTheLastQuestion, HeartRateAndClickTogether) {
    ASSERT_EQ(game_.platform.sounds.size(), 2u);
    EXPECT_EQ(game_.platform.sounds[0].op, "PlayFrequenceCardiaqueSon");
    EXPECT_EQ(game_.platform.sounds[1].op, "PlayClickBoutonSon");
}

// This question scores at validation, taking Score from 3 to 4 without a wait. Its mark still
// comes about five seconds later and must not add the point again, hence the second check of
// Score.
TEST_F(AppendicectomieToTheLastQuestion, RightMonitoringScoresAtValidation) {
    // Remembers where the log stood, so the loop below reads just the lines written by these ticks
    // and the validation, not the verdicts of earlier questions.
    const auto log_size = game_.log.lines.size();
    tick({1, 4});
    validate();
    EXPECT_EQ(quiz().state().Score, 4);
    EXPECT_EQ(button("Button4").image_colour, colours::green);
    EXPECT_EQ(quiz().state().Etape, Etape::Continuer);
    EXPECT_EQ(text("TextAccueil"), "Continuer...");
    for (auto line = game_.log.lines.begin() + static_cast<std::ptrdiff_t>(log_size); line != game_.log.lines.end(); ++line)
        EXPECT_EQ(line->rfind("Hit Collider: ", 0), 0u) << "the monitoring check writes no verdict: " << *line;
    EXPECT_FALSE(shown("AppendicectomieQuelleSurveillanceOk"));
    game_.seconds(5.05);
    EXPECT_TRUE(shown("AppendicectomieQuelleSurveillanceOk"));
    EXPECT_EQ(quiz().state().Score, 4);
}

// Boxes 1 and 4 are the right ones; the extra 5 turns the result to HS and leaves Score at 3,
// again without waiting.
TEST_F(AppendicectomieToTheLastQuestion, BoxFiveMakesMonitoringWrongAtOnce) {
    tick({1, 4, 5});
    validate();
    EXPECT_EQ(quiz().state().Score, 3);
    EXPECT_EQ(button("Button4").image_colour, colours::magenta);
    EXPECT_EQ(quiz().state().ResultName, "AppendicectomieQuelleSurveillanceHS");
}

// ButtonAccueil works in two presses here: the first opens the summary and locks the button, the
// second, once it is unlocked about five seconds later, stores the score.
TEST_F(AppendicectomieToTheLastQuestion, SummaryThenHome) {
    tick({1, 4});
    validate();
    game_.seconds(5.1);
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(quiz().state().Etape, Etape::Accueil);
    EXPECT_EQ(text("TextAccueil"), "...");
    for (const char* gone : {"Button1", "Button2", "Button3", "Button4", "FinalResults", "QuelleSurveillanceMenu"})
        EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_TRUE(shown("Résumer"));
    EXPECT_EQ(at("Gyrophare"), (Position{70, 140, 0}));
    EXPECT_EQ(sounds("PlayGyrophareSon"), 1);
    EXPECT_FALSE(button("ButtonAccueil").interactable);

    game_.press_object("ButtonAccueil");  // not interactable yet: nothing
    EXPECT_FALSE(game_.settings.has("AppendicectomieScore"));
    game_.seconds(5.0);
    EXPECT_EQ(text("TextAccueil"), "Accueil");
    EXPECT_TRUE(button("ButtonAccueil").interactable);
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(game_.settings.get("AppendicectomieScore"), 4);
}

// The summary opens 1 s after validation, and 1 + 4.1 = 5.1 s is past the time the mark is due. It
// still appears, but with no parent instead of under FinalResults.
TEST_F(AppendicectomieToTheLastQuestion, SummaryWithinFiveSecondsLeavesTheLastMarkOutside) {
    tick({1, 4});
    validate();
    game_.seconds(1);
    game_.press_object("ButtonAccueil");
    game_.seconds(4.1);
    SceneObject& mark = game_.object("AppendicectomieQuelleSurveillanceOk");
    EXPECT_EQ(mark.parent, no_object);
    // World positions are compared because the mark and the button do not share a parent, so their
    // local positions could differ.
    const Position b4 = game_.scene().world_position(*game_.scene().get(quiz().state().Button4));
    EXPECT_EQ(game_.scene().world_position(mark), (Position{b4.x + 137, b4.y, b4.z}));
}

// With no question opened, leaving must not overwrite the stored 3 with the current Score of 0.
TEST_F(Appendicectomie, LeavingBeforeAnyQuestionKeepsTheStoredScore) {
    game_.settings.set("AppendicectomieScore", 3);
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(game_.settings.get("AppendicectomieScore"), 3);
    EXPECT_TRUE(logged("Scène inconnue : « Accueil »") || !game_.platform.loads.empty());
}

// Once a question has been answered, leaving does store the score. At 2 s the point has not been
// added, so 0 is written although the answer was right.
TEST_F(Appendicectomie, LeavingWithinFiveSecondsLosesThePendingPoint) {
    answer_location_right();
    game_.seconds(2);
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(game_.settings.get("AppendicectomieScore"), 0);
}

// Samples fall 0.05 s after each change: white at 0.65 s, yellow at 0.85, green at 1.05 and white
// again at 1.25, a cycle of 0.6 s. The first tick sets white on a white button, so it cannot be
// seen.
TEST_F(Appendicectomie, StepButtonBlinks) {
    game_.seconds(0.55);
    EXPECT_EQ(button("Button1").colours.normal, colours::white);  // as the scene set it
    const Colour before = button("Button1").colours.normal;
    game_.seconds(0.1);  // first tick at 0.6 s
    EXPECT_EQ(button("Button1").colours.normal, colours::white);
    game_.seconds(0.2);
    EXPECT_EQ(button("Button1").colours.normal, colours::yellow);
    game_.seconds(0.2);
    EXPECT_EQ(button("Button1").colours.normal, colours::green);
    game_.seconds(0.2);
    EXPECT_EQ(button("Button1").colours.normal, colours::white);
    EXPECT_EQ(before, colours::white);
    EXPECT_EQ(button("ButtonAccueil").colours.normal, colours::white);
}

TEST_F(Appendicectomie, WithLessMotionAskedForTheStepButtonHoldsOneHighlight) {
    // Set before the first tick at 0.6 s, so no blink has begun when the preference is read.
    game_.platform.less_motion = true;
    game_.seconds(0.65);  // first tick at 0.6 s
    // Eight samples from 0.65 s to 2.05 s span more than two blink cycles, so a button that still
    // blinked would show white or green in one of them.
    for (int slice = 0; slice < 8; ++slice) {
        EXPECT_EQ(button("Button1").colours.normal, colours::yellow) << slice;
        game_.seconds(0.2);
    }
    EXPECT_EQ(button("ButtonAccueil").colours.normal, colours::white);
}

// The press comes after the blinking has begun. Button2 is also checked: it stays white, since the
// location has not been answered.
TEST_F(Appendicectomie, PressedButtonStopsBlinkingOnGreen) {
    game_.seconds(0.75);
    open_step(1);
    game_.seconds(1.2);
    EXPECT_EQ(button("Button1").colours.normal, colours::green);
    EXPECT_EQ(button("Button2").colours.normal, colours::white);
}

TEST_F(Appendicectomie, MuteSwitchPersists) {
    game_.press_object("LogoSon");
    EXPECT_EQ(game_.settings.get("Volume"), 0);
    EXPECT_EQ(game_.object("LogoSon").sprite->sprite, "LogoSon/SoundOff");
    open_step(1);
    // Muting does not skip the sound: it is still requested, with a volume of 0, so the sound
    // counts used elsewhere do not depend on the switch.
    EXPECT_EQ(game_.platform.sounds.back().volume, 0.f);
    game_.press_object("LogoSon");
    EXPECT_EQ(game_.settings.get("Volume"), 1);
    EXPECT_EQ(game_.object("LogoSon").sprite->sprite, "LogoSon/SoundOn");
}

} // namespace
} // namespace pediachir::testing
