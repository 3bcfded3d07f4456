#pragma once

#include "answer_key.hpp"
#include "etape.hpp"
#include "found_conditions.hpp"
#include "location_question.hpp"
#include "pathology_sheet.hpp"
#include "engine/component.hpp"
#include "engine/component_registry.hpp"
#include "engine/scheduler.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pediachir {

class ScriptAudioSource;
struct Button;
class Animator;

// The quiz engine that every condition scene runs: four questions opened by
// their step buttons, answers judged against the scene's keys, feedback and
// advancement in timed sequences, the blinking of the button to press next,
// the summary and the return home. A condition is this engine with its sheet
// of values; its location question, in one stage or two, is a strategy the
// sheet chooses.
class PathologyQuiz : public Component {
public:
    PathologyQuiz(const ComponentContext& context, std::string_view pathologie);
    explicit PathologyQuiz(std::shared_ptr<const PathologySheet> sheet);

    std::string_view class_name() const override { return sheet_->controller.class_name; }
    void fields(FieldVisitor& v) override;
    [[nodiscard]] std::unique_ptr<Component> clone() const override;

    // --- Scene start and pointer handling --------------------------------
    void start() override;
    void update() override;
    void VerifReponse();

    // --- Opening the questions --------------------------------------------
    void BoutonCestOU();
    void BoutonCestQuoi();
    void BoutonQuelsSignes();
    void BoutonQuelleSurveillance();
    void InitialiseLesCasesAcocher();
    void AfficherBoutonValider();

    // --- Judging the answers ----------------------------------------------
    void FinCestOu(const std::string& Result);
    void FinCestQuoi();
    void FinQuelsSignes();
    void FinQuelleSurveillance();
    void SupprimeCroixCheckCaseAcocher();

    // --- Feedback and advancement -----------------------------------------
    Sequence AfficherBravo();
    Sequence AfficherPerdu();
    Sequence ActiveNextBoutonOk();
    Sequence ActiveNextBoutonHs();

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
    ObjectRef CestOuQuestionObj;
    // The two-stage location question's objects (zoom effect, enlarged view), by the sheet's form.
    ObjectRef CestOuEffetZoomObj, CestOuQuestionZoomObj;
    // The diagram location question's objects: the diagram and the magnifier (templates), the explanation panel.
    ObjectRef SchemaObj, LoupeObj, CadreTextCestOuObj;
    ObjectRef CestOuRéponseObj;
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
    pediachir::Etape Etape{pediachir::Etape::Aucune};
    ObjectRef TestOnClickObjet;
    ObjectRef VariableObjetToTreat;
    ObjectRef go;
    ObjectRef CadreQuestionRéponseObjText;
    bool AffichageResults{false};
    Position BoutonInfos;
    std::int32_t Score{0};

    [[nodiscard]] const PathologySheet& sheet() const { return *sheet_; }

    // --- Steps the location questions share with the engine --------------
    enum class Verdict { Right, Wrong };
    ScriptAudioSource& Son() const;
    Animator& Figure() const;
    SceneObject& Find(const std::string& name) const;
    SceneObject& Object(ObjectRef ref, const char* what) const;
    Button& ButtonOf(ObjectRef ref, const char* what) const;
    void Show(ObjectRef ref, const char* what) const;
    void Hide(ObjectRef ref, const char* what) const;
    void RemoveNamed(const std::string& name) const;
    // The question frame "CadreQuestionRéponse": whether one is shown, and its
    // removal, which removes nothing when it is already gone.
    [[nodiscard]] bool FrameShown() const;
    void RemoveFrame() const;
    // Copies a template at a position, keeps it in `go` and renames it.
    SceneObject& PlaceCopy(ObjectRef tmpl, Position at, const std::string& name, const char* what);
    SceneObject& PlaceCopy(ObjectRef tmpl, const std::string& name, const char* what);
    void SetLabel(const std::string& name, const std::string& text) const;
    // Sets the question frame template's text, then places its copy "CadreQuestionRéponse".
    void PlaceFrame(const std::string& text, Position at);
    // A "BouttonBravo" or "BouttonPerdu" badge, at its template's place unless given one.
    void PlaceBadge(Verdict v);
    void PlaceBadge(Verdict v, Position at);
    void RemoveBadge(Verdict v) const;
    void PlayVerdictSound(Verdict v) const;
    // The location result's sequences: feedback, then advancement.
    void StartResult(Verdict v);
    // A question's result on its step button, and the next step button enabled.
    void CloseStep(Verdict v, ObjectRef done, const char* done_name, ObjectRef next, const char* next_name);
    void ExaminePresses() { ActiveClickOnTag = true; }
    // Counts a wrong location press and logs it (each one, or only the one
    // that reaches the limit); true when it reaches the limit.
    enum class TryLog { EveryTry, AtTheLimit };
    bool CountWrongPress(TryLog log = TryLog::EveryTry);

    // One question as its step button opens it.
    struct Question;

private:
    void OpenQuestion(const Question& q);
    Sequence Feedback(Verdict v);
    Sequence Advance(Verdict v);
    void ToggleBox(int n);
    void JudgeCheckBoxes(const AnswerKey& key, const char* button_name, const char* step_name, ObjectRef answer);
    void PlaceResultMark(Verdict v);
    void TakeFigure();
    void ArrangeBoxes(ObjectRef question, const BoxOrder& order);
    void ShowWhereKeyboardAims();
    void NotePress();
    void ReportAnswer(Verdict v);

    std::shared_ptr<const PathologySheet> sheet_;
    std::shared_ptr<const LocationQuestion> location_;
    // What a learning platform is told of each answer: when its question
    // opened, when the press that answered it came, what was pressed on the body.
    double question_opened_at_{0};
    double last_press_at_{0};
    std::vector<std::string> location_presses_;
};

// Registers every condition found under its sheet's controller class, with
// the operations its buttons call; the scenes' shared parts name the
// controller by its role "Quiz".
void register_condition_scenes(ComponentRegistry& registry, const FoundConditions& conditions);

} // namespace pediachir
