// What each condition scene does differently from the reference one.
#include "quiz_test_support.hpp"

namespace pediachir::testing {
namespace {

// Plays four condition scenes and pins down when the figure and the location question leave, which
// boxes react, where the frame and the beacon stand, and which key stores the score. Each scene's
// fixture adds just its opening, while Condition supplies the shared path: locate_right answers
// the first step and to_summary goes through the other three. to_summary begins with the 5.1 s
// that follow an answer, so the location must be answered before it is called. Checks at 4.05 s
// and 5.1 s fall just past the moments when the scene changes after an answer.
class Condition : public ConditionScene {
protected:
    // Some tests have already opened step 1 when they call this, so open_step(1) then runs a
    // second time and must do no harm.
    void locate_right() {
        open_step(1);
        // The zone's name varies from scene to scene. The choice looks at what is shown, so it has
        // to come after the step is opened.
        game_.press_object(scene_has("ZoneReponse") ? "ZoneReponse" : "ZoneReponse1");
    }
    // An object that exists but is hidden counts as absent.
    bool scene_has(const std::string& name) { return shown(name); }
    // Box 1 is ticked in each step whether it is right or not: a validation is enough to move on.
    // Callers therefore should not expect a particular score.
    void to_summary() {
        game_.seconds(5.1);
        for (int step : {2, 3, 4}) {
            open_step(step);
            tick({1});
            validate();
            game_.seconds(5.1);
        }
        game_.press_object("ButtonAccueil");
    }
};

// --- Inguinal hernia ---------------------------------------------------------

class HernieInguinale : public Condition {
protected:
    void SetUp() override { open("HernieinguinaleAccueil"); }
};

TEST_F(HernieInguinale, FigureIsCopiedFromItsTemplateAtStart) {
    SceneObject& femme = game_.object("Femme");
    EXPECT_EQ(quiz().state().FemmeObj.id, femme.id());
    EXPECT_EQ(quiz().state().animFemme.id, femme.id());
    EXPECT_EQ(femme.local_position, game_.scene().find_template("Femme")->local_position);
}

TEST_F(HernieInguinale, FigureStaysUntilTheDefinitionOpens) {
    open_step(1);
    // An empty parameter list means that Button1 set no animation going on this figure.
    EXPECT_TRUE(game_.object("Femme").animator->parameters.empty());
    locate_right();
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_right);
    // Past 5 s the badge has gone, but the figure and the location question are still there;
    // opening step 2 is what removes them.
    game_.seconds(5.1);
    EXPECT_TRUE(shown("Femme"));
    EXPECT_FALSE(shown("BouttonBravo"));
    EXPECT_TRUE(shown("CestOuQuestion"));
    EXPECT_TRUE(shown("CestOuRéponse"));
    open_step(2);
    EXPECT_FALSE(shown("Femme"));
    EXPECT_FALSE(shown("CestOuQuestion"));
    EXPECT_FALSE(shown("CestOuRéponse"));
    EXPECT_TRUE(shown("CestQuoiQuestion"));
}

TEST_F(HernieInguinale, OnlyFiveBoxesReact) {
    locate_right();
    game_.seconds(5.1);
    open_step(2);
    const auto sounds_before = game_.platform.sounds.size();
    // As buttons bound to boxes 6 and 7 would.
    quiz().CaseAcocher(6);
    quiz().CaseAcocher(7);
    // Counting all sounds, and not one by name, catches any sound that the two calls might have
    // made.
    EXPECT_EQ(game_.platform.sounds.size(), sounds_before);
    EXPECT_FALSE(shown("BoutonValider"));
    EXPECT_FALSE(quiz().state().CaseAcocherChecked[5]);
    // A box within the five still reacts, so the silence above was not due to a closed question.
    tick({1});
    EXPECT_TRUE(shown("CroixCheckCaseAcocher1"));
}

TEST_F(HernieInguinale, SummaryHasNoBeacon) {
    locate_right();
    to_summary();
    EXPECT_TRUE(shown("Résumer"));
    EXPECT_FALSE(shown("Gyrophare"));
    EXPECT_EQ(sounds("PlayGyrophareSon"), 0);
}

TEST_F(HernieInguinale, ScoreKeyDiffersInCaseFromTheSceneName) {
    locate_right();
    game_.seconds(5.1);
    // Pressed with three steps still unanswered, this stores at once, and the 1 is the location's
    // point alone.
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(game_.settings.get("HernieInguinaleScore"), 1);
    EXPECT_FALSE(game_.settings.has("HernieinguinaleScore"));
}

// --- Intussusception ---------------------------------------------------------

class InvaginationIntestinale : public Condition {
protected:
    void SetUp() override { open("InvaginationIntestinaleAccueil"); }
};

TEST_F(InvaginationIntestinale, FeedbackFrameIsLowerAndTheBabyLeaves) {
    open_step(1);
    EXPECT_EQ(game_.object("BebeGarcon").animator->get_bool("PlaySeMetDeFace"), std::optional<bool>(true));
    // The field keeps its name in this scene but holds the baby's object.
    EXPECT_EQ(quiz().state().animFemme.id, game_.object("BebeGarcon").id());
    game_.press_object("ZoneReponse");
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{337, -200, 0}));
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_right);
    // Just past 4 s the baby has left, while Button2 is not usable yet.
    game_.seconds(4.05);
    EXPECT_FALSE(shown("BebeGarcon"));
    EXPECT_FALSE(button("Button2").interactable);
}

// After a miss the baby stays, to show the right place, until the definition question.
TEST_F(InvaginationIntestinale, AfterAMissTheBabyStaysUntilTheDefinition) {
    open_step(1);
    game_.press_object("ZoneCorps");
    // The second miss is the one that decides; the 0.8 s keeps the two presses apart.
    game_.seconds(0.8);
    game_.press_object("ZoneCorps");
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_wrong);
    game_.seconds(4.05);
    EXPECT_TRUE(shown("BebeGarcon"));
    EXPECT_TRUE(shown("CestOuBonnePlace1"));
    // 4.05 + 1.2 = 5.25 s after the second miss, late enough for step 2 to be opened.
    game_.seconds(1.2);
    open_step(2);
    EXPECT_FALSE(shown("BebeGarcon"));
    EXPECT_FALSE(shown("CestOuBonnePlace1"));
}

TEST_F(InvaginationIntestinale, SevenSignBoxesAreShown) {
    locate_right();
    game_.seconds(5.1);
    open_step(2);
    tick({2});
    validate();
    game_.seconds(5.1);
    open_step(3);
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(shown("CaseAcocher" + std::to_string(n))) << n;
    // Six of the seven boxes, all but 6, which must be judged wrong.
    tick({1, 2, 3, 4, 5, 7});
    validate();
    EXPECT_EQ(quiz().state().ResultName, "InvaginationIntestinaleQuelsSignesHS");
}

// --- Intestinal occlusion ----------------------------------------------------

class OcclusionIntestinale : public Condition {
protected:
    void SetUp() override { open("OcclusionIntestinaleAccueil"); }
};

TEST_F(OcclusionIntestinale, OpensHerArmsAndHasHerBeacon) {
    open_step(1);
    EXPECT_EQ(game_.object("PetiteFille").animator->get_bool("PlayTpose"), std::optional<bool>(true));
    locate_right();
    // The figure is gone just past 4 s; to_summary then adds its own 5.1 s before step 2.
    game_.seconds(4.05);
    EXPECT_FALSE(shown("PetiteFille"));
    to_summary();
    EXPECT_EQ(at("Gyrophare"), (Position{376, -186, 0}));
    EXPECT_EQ(sounds("PlayGyrophareSon"), 1);
}

// --- Pyloric stenosis --------------------------------------------------------

class StenoseDuPylore : public Condition {
protected:
    void SetUp() override { open("StenoseDuPyloreAccueil"); }
};

TEST_F(StenoseDuPylore, LocationQuestionStaysUntilTheDefinitionOpens) {
    locate_right();
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_feedback_right);
    game_.seconds(5.1);
    // Here the figure leaves by itself, and just the question and its answer wait for step 2.
    EXPECT_FALSE(shown("BebeGarcon"));
    EXPECT_TRUE(shown("CestOuQuestion"));
    EXPECT_TRUE(shown("CestOuRéponse"));
    open_step(2);
    EXPECT_FALSE(shown("CestOuQuestion"));
    EXPECT_FALSE(shown("CestOuRéponse"));
}

TEST_F(StenoseDuPylore, OnlyFiveBoxesReactAndTheBeaconStandsElsewhere) {
    locate_right();
    game_.seconds(5.1);
    open_step(2);
    quiz().CaseAcocher(6);  // as a button bound to box 6 would
    EXPECT_FALSE(shown("BoutonValider"));
    EXPECT_EQ(sounds("PlayCocherCaseSon"), 0);
    game_.seconds(0.1);
    tick({1});
    validate();
    game_.seconds(5.1);
    // to_summary cannot serve here because step 2 has been played by hand, so its loop is repeated
    // for the last two steps.
    for (int step : {3, 4}) {
        open_step(step);
        tick({1});
        validate();
        game_.seconds(5.1);
    }
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(at("Gyrophare"), (Position{400, 190, 0}));
}

} // namespace
} // namespace pediachir::testing
