#pragma once

#include "answer_key.hpp"
#include "pathology_sheet.hpp"
#include "platform/component.hpp"
#include "platform/component_registry.hpp"
#include "platform/scheduler.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pediachir {

class ScriptAudioSource;
struct Button;

// How a condition's controller declares itself: which figure field it has,
// how many check boxes it keeps and reacts to, whether it has a beacon.
struct QuizShape {
    const char* class_name;       // "Script_SceneAppendicectomie"
    const char* pathologie;
    const char* figure_field;     // "FemmeObj", "BebeGarconObj", "Femme"...
    RefKind figure_kind;          // a scene object, or a template copied at scene start
    const char* animator_field;   // "animFemme", "animBebeGarcon"...
    int box_states;               // 7, or 6 in the five-box scenes
    int reacting_boxes;           // 7 or 5
    bool has_beacon_field;
};

// The quiz engine that every condition scene runs: four questions opened by
// their step buttons, answers judged against the scene's keys, feedback and
// advancement in timed sequences, the blinking of the button to press next,
// the summary and the return home. A condition scene is this engine with its
// sheet of values and a few named departures.
class PathologyQuiz : public Component {
public:
    PathologyQuiz(const ComponentContext& context, const QuizShape& shape);

    std::string_view class_name() const override { return shape_.class_name; }
    void fields(FieldVisitor& v) override;

    // --- Scene start and pointer handling --------------------------------
    void start() override;
    void update() override;
    void VerifReponse();

    // --- Opening the questions --------------------------------------------
    virtual void BoutonCestOU();
    void BoutonCestQuoi();
    void BoutonQuelsSignes();
    void BoutonQuelleSurveillance();
    void InitialiseLesCasesAcocher();
    void AfficherBoutonValider();

    // --- Judging the answers ----------------------------------------------
    virtual void FinCestOu(const std::string& Result);
    void FinCestQuoi();
    void FinQuelsSignes();
    virtual void FinQuelleSurveillance();
    void SupprimeCroixCheckCaseAcocher();

    // --- Feedback and advancement -----------------------------------------
    virtual Sequence AfficherBravo();
    virtual Sequence AfficherPerdu();
    virtual Sequence ActiveNextBoutonOk();
    virtual Sequence ActiveNextBoutonHs();

    // --- Blinking of the step button to press next ------------------------
    void ClignotementBouton();
    Sequence StartClignotementBouton();

    // --- Summary and return home ------------------------------------------
    void BoutonAccueil();
    Sequence Resumer();

    // --- The controller's data --------------------------------------------
    ComponentRef ScriptAudioDansUnAutreObjet;
    std::string Pathologie;
    std::vector<ObjectRef> boutons;
    ObjectRef ButtonQuiClignote;
    ColourSet theColor = ColourSet::all_zero();
    ObjectRef CibleObj;
    ObjectRef FemmeObj;  // the patient figure, under this scene's own field name
    ObjectRef Button1, Button2, Button3, Button4;
    ObjectRef ButtonAccueil;
    ObjectRef BouttonBravoObj, BouttonPerduObj;
    ObjectRef CroixCheckOkObj, CroixCheckHsObj;
    ObjectRef CroixCheckCaseAcocherAchoceObj;
    ObjectRef CadreQuestionRéponseObj;
    ObjectRef BoutonValiderObj;
    std::int32_t NbEssaieMax{2};
    std::int32_t NbEssaie{0};
    ObjectRef CestOuQuestionObj, CestOuRéponseObj;
    ObjectRef CestQuoiQuestionObj, CestQuoiRéponseObj;
    ObjectRef QuelsSignesQuestionObj, QuelsSignesRéponseObj;
    ObjectRef QuelleSurveillanceQuestionObj, QuelleSurveillanceRéponseObj;
    ObjectRef RésumerObj;
    ObjectRef GyrophareObj;
    ObjectRef animFemme;  // the figure's animation controller, under this scene's own field name
    bool ActiveClickOnTag{false};
    BoxStates CaseAcocherChecked{};
    std::string TestOnClick;
    std::string TestOnClickName;
    std::string ResultName;
    std::string Etape;
    ObjectRef TestOnClickObjet;
    ObjectRef VariableObjetToTreat;
    ObjectRef go;
    ObjectRef CadreQuestionRéponseObjText;
    bool AffichageResults{false};
    Position BoutonInfos;
    std::int32_t Score{0};

    [[nodiscard]] const PathologySheet& sheet() const { return *sheet_; }

protected:
    // Departures a scene may take from the engine, named for what they change.
    // Scene start, first step: take the figure's animation controller.
    virtual void TakeFigure();
    void TakeAnimatorOf(SceneObject& figure);
    // For a figure that is not in the scene: copies its template, keeping the
    // template's name, and makes the field follow the copy.
    void TakeFigureFromTemplate(const char* what);
    // The badge's sound comes first in the reference feedback.
    virtual bool FeedbackSoundBeforeBadge() const { return true; }
    // Fields a scene declares beside its location question object.
    virtual void LocationQuestionFields(FieldVisitor&) {}
    // Whether a press places the target marker, by the step it falls in.
    virtual bool MarksPressAt(const std::string& step) const { return step == "CestOu"; }
    // The location tests of the click dispatch.
    virtual void CheckLocationPress();
    // What the opening of the definition question hides of the location question.
    virtual void HideLocationQuestion();
    // Whether opening the definition question needs the previous question frame.
    enum class MissingFrame { StopsOpening, PassedOver };
    virtual MissingFrame FrameAtDefinitionOpening() const { return MissingFrame::StopsOpening; }
    // Whether the summary keeps the home button off during its wait.
    virtual bool SummaryLocksHomeButton() const { return true; }

    // Helpers that keep the steps reading as the game's steps.
    ScriptAudioSource& Son() const;
    SceneObject& Find(const std::string& name) const;
    SceneObject& Object(ObjectRef ref, const char* what) const;
    Button& ButtonOf(ObjectRef ref, const char* what) const;
    void Show(ObjectRef ref, const char* what) const;
    void Hide(ObjectRef ref, const char* what) const;
    void RemoveNamed(const std::string& name) const;
    // Copies a template at a position, keeps it in `go` and renames it.
    SceneObject& PlaceCopy(ObjectRef tmpl, Position at, const std::string& name, const char* what);
    SceneObject& PlaceCopy(ObjectRef tmpl, const std::string& name, const char* what);
    void SetLabel(const std::string& name, const std::string& text) const;
    void SetTemplateText(const std::string& text);
    void SetNewFrameText(const std::string& text);
    // Sets the question frame template's text, then places its copy "CadreQuestionRéponse".
    void PlaceFrame(const std::string& text, Position at);
    // A "BouttonBravo" or "BouttonPerdu" badge, at its template's place unless given one.
    void PlaceBadge(bool right);
    void PlaceBadge(bool right, Position at);
    // The result mark named `ResultName` beside the button in `BoutonInfos`, under "FinalResults".
    void PlaceResultMark(bool right);
    // A question's result on its step button, and the next step button enabled.
    void CloseStep(bool right, ObjectRef done, const char* done_name, ObjectRef next, const char* next_name);
    static bool IsCheckBoxStep(const std::string& step);

private:
    Sequence Feedback(bool right);
    Sequence Advance(bool right);
    void ToggleBox(int n);
    void JudgeCheckBoxes(const AnswerKey& key, const char* button_name, const char* step_name, ObjectRef answer);

    QuizShape shape_;
    std::shared_ptr<const PathologySheet> sheet_;
};

// A condition's controller class: the engine with its shape and departures.
template <class Derived>
class QuizScene : public PathologyQuiz {
public:
    using PathologyQuiz::PathologyQuiz;
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Registers a condition's controller class with every operation its buttons may call.
template <class T>
void register_quiz(ComponentRegistry& registry, const std::string& class_name) {
    registry.add<T>(class_name)
        .op("BoutonCestOU", &T::BoutonCestOU)
        .op("BoutonCestQuoi", &T::BoutonCestQuoi)
        .op("BoutonQuelsSignes", &T::BoutonQuelsSignes)
        .op("BoutonQuelleSurveillance", &T::BoutonQuelleSurveillance)
        .op("BoutonAccueil", &T::BoutonAccueil);
}

} // namespace pediachir
