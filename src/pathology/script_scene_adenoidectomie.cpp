#include "condition_scenes.hpp"
#include "pathology_quiz.hpp"

#include "platform/game.hpp"
#include "services/script_audio_source.hpp"

#include <stdexcept>

namespace pediachir {

namespace {

constexpr double badge_time = 4;
constexpr double advancement_delay = 3;
constexpr double zoom_time = 4;

} // namespace

// Adenoidectomy: the little girl stays in the scene through the whole
// location question, asked in two stages: the whole face, then the
// nasopharynx seen in section after her zoom animation. Every press places the
// target marker; the next step button comes 3 s after each result; the girl
// leaves when the definition question opens; five reacting boxes, no beacon.
class Script_SceneAdenoidectomie final : public QuizScene<Script_SceneAdenoidectomie> {
public:
    explicit Script_SceneAdenoidectomie(const ComponentContext& context)
        : QuizScene(context, {.class_name = "Script_SceneAdenoidectomie",
                              .pathologie = "Adenoidectomie",
                              .figure_field = "PetiteFilleObj",
                              .figure_kind = RefKind::Object,
                              .animator_field = "animPetiteFille",
                              .box_states = 6,
                              .reacting_boxes = 5,
                              .has_beacon_field = false}) {
        if (!sheet().two_stage_location)
            throw std::runtime_error("assets/pathologies/Adenoidectomie.json : « localisation en deux temps » attendue");
    }

    ObjectRef CestOuZoomQuestionObj;

    // The first stage's result: feedback only; the zoom and the zoom stage decide.
    void FinCestOu(const std::string& Result) override {
        BoutonInfos = game().scene().world_position(Find("Button1"));
        RemoveNamed("CadreQuestionRéponse");
        if (Result == "OK" && !AffichageResults) AfficherBravo();
        if (Result == "HS" && !AffichageResults) AfficherPerdu();
    }

    void FinCestOuZoom(const std::string& Result) {
        BoutonInfos = game().scene().world_position(Find("Button1"));
        RemoveNamed("CadreQuestionRéponse");
        if (Result == "OK" && !AffichageResults) {
            ResultName = Pathologie + "CestOuOk";
            AfficherBravo();
            ActiveNextBoutonOk();
        }
        if (Result == "HS" && !AffichageResults) {
            ResultName = Pathologie + "CestOuHS";
            game().log("FinCestOuZoomHS");
            AfficherPerdu();
            ActiveNextBoutonHs();
        }
        AffichageResults = true;
        Show(CestOuRéponseObj, "réponse de localisation");
    }

    // The zoom transition: the girl's zoom animation, then the enlarged view.
    Sequence CestOuZoom() {
        Hide(CestOuQuestionObj, "question de localisation");
        Object(animFemme, "animation de la figure").animator->set_bool("PlayZoom", true);
        co_await Wait{zoom_time};
        Show(CestOuZoomQuestionObj, "question de localisation agrandie");
        if (Etape == "CestOuHs") {
            Show(CestOuRéponseObj, "réponse de localisation");
            ActiveNextBoutonHs();
        }
        Etape = "CestOuZoom";
    }

    // Each test reads the step as it is when the sequence reaches it.
    Sequence AfficherBravo() override {
        Son().PlayBravoSon();
        if (Etape == "CestOu") {
            PlaceBadge(true);
            PlaceFrame(stages().zoom_prompt, stages().zoom_prompt_frame);
            co_await Wait{badge_time};
        }
        if (Etape == "CestOuZoom") {
            PlaceBadge(true);
            PlaceFrame(sheet().location_feedback_right, sheet().location_feedback_frame);
            co_await Wait{badge_time};
        }
        if (IsCheckBoxStep(Etape)) {
            PlaceBadge(true, sheet().badge);
            co_await Wait{badge_time};
        }
        RemoveNamed("BouttonBravo");
    }

    Sequence AfficherPerdu() override {
        Son().PlayPerduSon();
        if (Etape == "CestOu" || Etape == "CestOuZoom") {
            PlaceBadge(false);
            PlaceFrame(sheet().location_feedback_wrong, sheet().location_feedback_frame);
            co_await Wait{badge_time};
        }
        if (IsCheckBoxStep(Etape)) {
            PlaceBadge(false, sheet().badge);
            co_await Wait{badge_time};
        }
        RemoveNamed("BouttonPerdu");
    }

    Sequence ActiveNextBoutonOk() override { return Advance(Verdict::Right); }
    Sequence ActiveNextBoutonHs() override { return Advance(Verdict::Wrong); }

protected:
    bool MarksPressAt(const std::string&) const override { return true; }
    MissingFrame FrameAtDefinitionOpening() const override { return MissingFrame::PassedOver; }

    void LocationQuestionFields(FieldVisitor& v) override {
        v.field("CestOuZoomQuestionObj", Access::Scene, RefKind::Object, CestOuZoomQuestionObj);
    }

    // "CestOuHs" is set before the zoom stage's tests, so one press never
    // answers both stages.
    void CheckLocationPress() override {
        if (TestOnClick == "CestOuClickOk" && Etape == "CestOu") {
            RemoveNamed("CadreQuestionRéponse");
            NbEssaie = 0;
            FinCestOu("OK");
            CestOuZoom();
        }
        if (TestOnClick == "CestOuClickNok" && Etape == "CestOu" && CountWrongPress()) {
            FinCestOu("HS");
            Etape = "CestOuHs";
            // The location question is decided: the enlarged view shown next
            // only gives the answer and takes none.
            AffichageResults = true;
            CestOuZoom();
        }
        if (TestOnClick == "CestOuClickOk" && Etape == "CestOuZoom") {
            RemoveNamed("CadreQuestionRéponse");
            NbEssaie = 0;
            FinCestOuZoom("OK");
        }
        if (TestOnClick == "CestOuClickNok" && Etape == "CestOuZoom" && CountWrongPress()) FinCestOuZoom("HS");
    }

    void HideLocationQuestion() override {
        PathologyQuiz::HideLocationQuestion();
        Hide(CestOuZoomQuestionObj, "question de localisation agrandie");
    }

private:
    enum class Verdict { Right, Wrong };

    const TwoStageLocation& stages() const { return *sheet().two_stage_location; }

    // Counts a wrong press; true when it reaches the limit.
    bool CountWrongPress() {
        ++NbEssaie;
        game().log("Essaie: " + std::to_string(NbEssaie) + "non c'est : " + TestOnClick);
        if (NbEssaie < NbEssaieMax) return false;
        game().log("Echec !!");
        return true;
    }

    Sequence Advance(Verdict verdict) {
        const bool right = verdict == Verdict::Right;
        co_await Wait{advancement_delay};
        PlaceResultMark(right);
        if (Etape == "CestOu" || Etape == "CestOuZoom") {
            CloseStep(right, Button1, "Button1", Button2, "Button2");
            Etape = "CestOuTerminée";
        } else if (Etape == "CestQuoi") {
            CloseStep(right, Button2, "Button2", Button3, "Button3");
        } else if (Etape == "QuelsSignes") {
            CloseStep(right, Button3, "Button3", Button4, "Button4");
        }
    }
};

void register_adenoidectomie(ComponentRegistry& registry) {
    register_quiz<Script_SceneAdenoidectomie>(registry, "Script_SceneAdenoidectomie");
}

} // namespace pediachir
