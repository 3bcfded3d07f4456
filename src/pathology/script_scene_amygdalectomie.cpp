#include "condition_scenes.hpp"
#include "pathology_quiz.hpp"

#include "platform/game.hpp"
#include "services/script_audio_source.hpp"

#include <stdexcept>

namespace pediachir {

namespace {

constexpr double bravo_badge_time = 4;
constexpr double perdu_badge_time = 3;
constexpr double first_stage_failure_time = 4;
constexpr double advancement_delay = 5;
constexpr double mouth_opens_after = 2;
constexpr double mouth_held = 1;
constexpr double answer_after_open_mouth = 5;
constexpr double zoom_starts_after_right = 3.3;
constexpr double zoom_starts_after_wrong = 3;
constexpr double zoom_after_hiding = 1;
constexpr double zoom_time = 2;
constexpr double answer_after_zoom = 1;

} // namespace

// Tonsillectomy: the figure is copied from its template at scene start and
// opens its mouth; the location question is asked in two stages, the whole
// figure then the open mouth seen closely after a zoom effect. Five reacting
// boxes, no beacon, no log line after the answer checks, and the home button
// waits for the last result before it turns green.
class Script_SceneAmygdalectomie final : public QuizScene<Script_SceneAmygdalectomie> {
public:
    explicit Script_SceneAmygdalectomie(const ComponentContext& context)
        : QuizScene(context, {.class_name = "Script_SceneAmygdalectomie",
                              .pathologie = "Amygdalectomie",
                              .figure_field = "Femme",
                              .figure_kind = RefKind::Template,
                              .animator_field = "animFemme",
                              .box_states = 6,
                              .reacting_boxes = 5,
                              .has_beacon_field = false}) {
        if (!sheet().two_stage_location || !sheet().two_stage_location->answer_after_failed_first_stage)
            throw std::runtime_error("assets/pathologies/Amygdalectomie.json : « localisation en deux temps » : "
                                     "consigne précise et explication après un premier essai manqué attendues");
    }

    ObjectRef CestOuEffetZoomObj;
    ObjectRef CestOuQuestionZoomObj;

    // The opening hands the location question to the figure's sequence.
    void BoutonCestOU() override {
        ButtonOf(Button1, "Button1").interactable = false;
        ButtonOf(Button1, "Button1").image_colour = colours::cyan;
        Etape = "CestOu";
        InitialiseLesCasesAcocher();
        Son().PlayClickBoutonSon();
        AnimationFemme();
    }

    // One result operation for both stages, told apart by the step.
    void FinCestOu(const std::string& Result) override {
        BoutonInfos = game().scene().world_position(Find("Button1"));
        if (AffichageResults) return;
        if (Result == "OK") {
            if (Etape == "CestOuZoom") {
                ResultName = Pathologie + "CestOuOk";
                AfficherBravo();
                ActiveNextBoutonOk();
                AffichageResults = true;
            } else if (Etape == "CestOu") {
                // A second right press before the zoom finds no frame and stops here.
                ResultName = passed();
                RemoveNamed("CadreQuestionRéponse");
                CestOuZoom();
            }
        } else if (Result == "HS") {
            if (Etape == "CestOu") {
                // The first stage's zones stay pickable a moment after it is passed:
                // wrong presses there still count, but cannot fail it any more.
                if (ResultName == passed()) return;
                ResultName = lost();
                RemoveNamed("CadreQuestionRéponse");
                CestOuZoom();
                AffichageResults = true;
            } else if (Etape == "CestOuZoom") {
                RemoveNamed("CadreQuestionRéponse");
                ResultName = lost();
                AfficherPerdu();
                ActiveNextBoutonHs();
                AffichageResults = true;
            }
        }
    }

    // The zoom transition from the whole figure to the open mouth.
    Sequence CestOuZoom() {
        if (ResultName == passed()) {
            AnimationFemme();
            co_await Wait{zoom_starts_after_right};
            Hide(CestOuQuestionObj, "question de localisation");
            Show(CestOuEffetZoomObj, "effet de zoom");
            Son().PlayZoomSon();
            co_await Wait{zoom_time};
            Show(CestOuQuestionZoomObj, "question de localisation agrandie");
            Hide(CestOuEffetZoomObj, "effet de zoom");
            PlaceFrame(stages().zoom_prompt, stages().zoom_prompt_frame);
            RemoveNamed(sheet().figure);
            if (ResultName != lost()) co_return;
        }
        if (ResultName == lost()) {
            ActiveClickOnTag = false;
            AfficherPerdu();
            AnimationFemme();
            co_await Wait{zoom_starts_after_wrong};
            Hide(CestOuQuestionObj, "question de localisation");
            co_await Wait{zoom_after_hiding};
            Show(CestOuEffetZoomObj, "effet de zoom");
            Son().PlayZoomSon();
            co_await Wait{zoom_time};
            Show(CestOuQuestionZoomObj, "question de localisation agrandie");
            Hide(CestOuEffetZoomObj, "effet de zoom");
            RemoveNamed(sheet().figure);
            RemoveNamed("CadreQuestionRéponse");
            PlaceFrame(*stages().answer_after_failed_first_stage, sheet().location_feedback_frame);
            co_await Wait{answer_after_zoom};
            Show(CestOuRéponseObj, "réponse de localisation");
        }
    }

    // The figure's part: the opening of the location question, then the open
    // mouth around the zoom. It reads the step and the result once, at its start.
    Sequence AnimationFemme() {
        Figure().set_bool("ReturnIdle", false);
        if (Etape != "CestOu") co_return;
        if (ResultName.empty()) {
            Show(CestOuQuestionObj, "question de localisation");
            PlaceFrame(sheet().location_prompt, sheet().location_prompt_frame);
            ActiveClickOnTag = true;
        } else if (ResultName == passed()) {
            co_await Wait{mouth_opens_after};
            OpenMouth();
            co_await Wait{mouth_held};
            Figure().set_bool("PlaySeRhabiller", false);
            Figure().set_bool("PlayOuvreLaBouche", false);
            Etape = "CestOuZoom";
        } else if (ResultName == lost()) {
            co_await Wait{mouth_opens_after};
            OpenMouth();
            co_await Wait{answer_after_open_mouth};
            Show(CestOuRéponseObj, "réponse de localisation");
        }
    }

    Sequence AfficherBravo() override {
        if (Etape == "CestOuZoom" && ResultName == Pathologie + "CestOuOk") {
            RemoveNamed("CadreQuestionRéponse");
            Show(CestOuRéponseObj, "réponse de localisation");
            PlaceBadge(true);
            PlaceFrame(sheet().location_feedback_right, sheet().location_feedback_frame);
        }
        if (IsCheckBoxStep(Etape)) PlaceBadge(true, sheet().badge);
        Son().PlayBravoSon();
        co_await Wait{bravo_badge_time};
        RemoveNamed("BouttonBravo");
    }

    Sequence AfficherPerdu() override {
        if (Etape == "CestOu") {
            // A failed first stage: the zoom sequence started this one.
            Son().PlayPerduSon();
            PlaceBadge(false);
            RemoveNamed("CadreQuestionRéponse");
            co_await Wait{first_stage_failure_time};
            PlaceFrame(sheet().location_feedback_wrong, sheet().location_feedback_frame);
            ActiveNextBoutonHs();
            ActiveClickOnTag = true;
        }
        if (Etape == "CestOuZoom") {
            Son().PlayPerduSon();
            RemoveNamed("CadreQuestionRéponse");
            Show(CestOuRéponseObj, "réponse de localisation");
            PlaceBadge(false);
            PlaceFrame(sheet().location_feedback_wrong, sheet().location_feedback_frame);
            co_await Wait{perdu_badge_time};
        }
        if (IsCheckBoxStep(Etape)) {
            Son().PlayPerduSon();
            PlaceBadge(false, sheet().badge);
            co_await Wait{perdu_badge_time};
        }
        RemoveNamed("BouttonPerdu");
    }

    Sequence ActiveNextBoutonOk() override { return Advance(Verdict::Right); }
    Sequence ActiveNextBoutonHs() override { return Advance(Verdict::Wrong); }

    // The home button stays off until the last result is shown.
    void FinQuelleSurveillance() override {
        ButtonOf(ButtonAccueil, "ButtonAccueil").interactable = false;
        PathologyQuiz::FinQuelleSurveillance();
    }

protected:
    void TakeFigure() override { TakeFigureFromTemplate("modèle de la figure « Femme »"); }
    bool SummaryLocksHomeButton() const override { return false; }

    void LocationQuestionFields(FieldVisitor& v) override {
        v.field("CestOuEffetZoomObj", Access::Scene, RefKind::Object, CestOuEffetZoomObj);
        v.field("CestOuQuestionZoomObj", Access::Scene, RefKind::Object, CestOuQuestionZoomObj);
    }

    // No log line: the press's "Hit Collider" line is all this scene writes.
    void CheckLocationPress() override {
        if (TestOnClick == "CestOuClickOk" && Etape == "CestOu") {
            NbEssaie = 0;
            FinCestOu("OK");
        }
        if (TestOnClick == "CestOuClickOk" && Etape == "CestOuZoom") {
            NbEssaie = 0;
            FinCestOu("OK");
        }
        if (TestOnClick == "CestOuClickNok" && (Etape == "CestOuZoom" || Etape == "CestOu")) {
            ++NbEssaie;
            if (NbEssaie >= NbEssaieMax) FinCestOu("HS");
        }
    }

    void HideLocationQuestion() override {
        PathologyQuiz::HideLocationQuestion();
        Hide(CestOuQuestionZoomObj, "question de localisation agrandie");
    }

private:
    enum class Verdict { Right, Wrong };

    std::string passed() const { return Pathologie + "CestOu"; }
    std::string lost() const { return Pathologie + "CestOuHS"; }
    const TwoStageLocation& stages() const { return *sheet().two_stage_location; }

    Animator& Figure() const { return *Object(animFemme, "animation de la figure").animator; }

    void OpenMouth() {
        Hide(CestOuQuestionObj, "question de localisation");
        Figure().set_bool("PlayOuvreLaBouche", true);
    }

    Sequence Advance(Verdict verdict) {
        const bool right = verdict == Verdict::Right;
        co_await Wait{advancement_delay};
        PlaceResultMark(right);
        if (Etape == "CestOu") {
            // The first stage failed: the step stays until Button2 opens the next question.
            if (!right) CloseStep(false, Button1, "Button1", Button2, "Button2");
        } else if (Etape == "CestOuZoom") {
            CloseStep(right, Button1, "Button1", Button2, "Button2");
            if (right) Etape = "CestOuTerminée";
        } else if (Etape == "CestQuoi") {
            CloseStep(right, Button2, "Button2", Button3, "Button3");
        } else if (Etape == "QuelsSignes") {
            CloseStep(right, Button3, "Button3", Button4, "Button4");
        } else if (Etape == "Continuer...") {
            ButtonOf(ButtonAccueil, "ButtonAccueil").interactable = true;
            ButtonOf(ButtonAccueil, "ButtonAccueil").image_colour = colours::green;
        }
    }
};

void register_amygdalectomie(ComponentRegistry& registry) {
    register_quiz<Script_SceneAmygdalectomie>(registry, "Script_SceneAmygdalectomie");
}

} // namespace pediachir
