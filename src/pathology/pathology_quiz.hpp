#pragma once

#include "answer_key.hpp"
#include "etape.hpp"
#include "found_conditions.hpp"
#include "location_question.hpp"
#include "location_screen.hpp"
#include "pathology_sheet.hpp"
#include "quiz_state.hpp"
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/component_registry.hpp"
#include "engine/scheduler.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pediachir {

class ScriptAudioSource;
struct Button;
class Animator;
class SceneObject;

// The quiz engine that every condition scene runs: four questions opened by
// their step buttons, answers judged against the scene's keys, feedback and
// advancement in timed sequences, the blinking of the button to press next,
// the summary and the return home. A condition is this engine with its sheet
// of values; its location question, in one stage or two, is a strategy the
// sheet chooses, which acts through the quiz's narrow `LocationScreen`.
class PathologyQuiz : public Component, private LocationScreen {
public:
    PathologyQuiz(const ComponentContext& context, std::string_view pathologie);
    explicit PathologyQuiz(std::shared_ptr<const PathologySheet> sheet);

    std::string_view class_name() const override { return sheet_->controller.class_name; }
    void fields(FieldVisitor& v) override;
    [[nodiscard]] std::unique_ptr<Component> clone() const override;
    void start() override;
    void update() override;

    // --- The operations its buttons call ---------------------------------
    void BoutonCestOU();
    void BoutonCestQuoi();
    void BoutonQuelsSignes();
    void BoutonQuelleSurveillance();
    // Check box n (1 to 7) of the question in view, and its validation.
    void CaseAcocher(int n);
    void Valider();
    void BoutonAccueil();

    // What the content checks and the tests read: the sheet, and the data the dump shows.
    [[nodiscard]] const PathologySheet& sheet() const override { return *sheet_; }
    [[nodiscard]] const QuizState& state() const { return state_; }
    // The boxes of a check-box question as they are shown, top row first
    // (empty for any other step): a box keeps its number, its name and its
    // key entry wherever it stands.
    [[nodiscard]] const BoxOrder& shown_order(Etape question) const;

    // Its timed sequences, and its location question's, end with its scene.
    [[nodiscard]] Scheduler& scheduler() const override { return Component::scheduler(); }
    [[nodiscard]] ObjectId owner_id() const override { return Component::owner_id(); }
    [[nodiscard]] std::string sequence_label() const override { return Component::sequence_label(); }

    // One question as its step button opens it.
    struct Question;

private:
    // --- Scene start and presses -----------------------------------------
    void TakeFigure();
    void TakeBoxRows(const Question& q);
    void ShuffleBoxes(const Question& q);
    void ArrangeBoxes(const Question& q, const BoxOrder& order);
    SceneObject* ChildOf(SceneObject& parent, const std::string& name) const;
    void ShowWhereKeyboardAims();
    void NotePress(WorldPoint at);
    [[nodiscard]] std::string PlaceOnBody(WorldPoint at) const;

    // --- Opening the questions --------------------------------------------
    void OpenQuestion(const Question& q);
    void InitialiseLesCasesAcocher();
    void AfficherBoutonValider();
    void ToggleBox(int n);

    // --- Judging the answers ----------------------------------------------
    void JudgeCheckBoxes(const AnswerKey& key, const char* button_name, const char* step_name, ObjectRef answer);
    void FinQuelleSurveillance();
    void SupprimeCroixCheckCaseAcocher();
    void ShowRightBoxes(const AnswerKey& key);
    void RemoveCorrections();

    // --- Feedback and advancement -----------------------------------------
    // A check-box question's result: its badge and sound, then its advancement.
    void StartResult(Verdict v);
    Sequence Feedback(Verdict v);
    Sequence Advance(Verdict v, AfterClose after);
    void ReportAnswer(Verdict v);
    void PlaceResultMark(Verdict v);
    void NoteResultOnItsButton(SceneObject& mark);
    void CloseStep(Verdict v, ObjectRef done, const char* done_name, ObjectRef next, const char* next_name);

    // --- Blinking of the step button to press next ------------------------
    void ClignotementBouton();
    Sequence StartClignotementBouton();

    // --- Summary ----------------------------------------------------------
    Sequence Resumer();

    // --- Scene helpers ----------------------------------------------------
    ScriptAudioSource& Son() const;
    Animator& Figure() const;
    SceneObject& Find(const std::string& name) const;
    SceneObject& Object(ObjectRef ref, const char* what) const;
    Button& ButtonOf(ObjectRef ref, const char* what) const;
    void Show(ObjectRef ref, const char* what) const;
    void Hide(ObjectRef ref, const char* what) const;
    // Copies a template at a position, keeps it in `go` and renames it.
    SceneObject& PlaceCopy(ObjectRef tmpl, Position at, const std::string& name, const char* what);
    SceneObject& PlaceCopy(ObjectRef tmpl, const std::string& name, const char* what);
    void SetLabel(const std::string& name, const std::string& text) const;
    void PlaceBadge(Verdict v, Position at);

    // --- The location question's screen (see LocationScreen) --------------
    [[nodiscard]] Etape step() const override { return state_.Etape; }
    void SetStep(Etape step) override { state_.Etape = step; }
    void Show(LocationPart part) override;
    void Hide(LocationPart part) override;
    void Animate(const std::string& parameter, bool value) override;
    bool RemoveFigure() override;
    void ShowRightPlace() override;
    void SayRightPlace() override;
    void RemoveRightPlace();
    void SayTryAgain();
    [[nodiscard]] bool FrameShown() const override;
    void RemoveFrame() override;
    void PlaceFrame(const std::string& text, Position at) override;
    void PlaceFrameWithOwnText(const std::string& text, Position at) override;
    void PlaceBadge(Verdict v) override;
    void RemoveBadge(Verdict v) override;
    void PlayVerdictSound(Verdict v) override;
    void PlayZoomSound() override;
    void Log(const std::string& line) override;
    void ExaminePresses() override { state_.ActiveClickOnTag = true; }
    void IgnorePresses() override { state_.ActiveClickOnTag = false; }
    bool CountWrongTry(TryLog log) override;
    void ResetTries() override { state_.NbEssaie = 0; }
    void AimResultMark() override;
    [[nodiscard]] bool Decided() const override { return state_.AffichageResults; }
    void SetDecided() override { state_.AffichageResults = true; }
    [[nodiscard]] LocationResult Result() const override;
    void NameResult(LocationResult result) override;
    void Conclude(Verdict v, AfterClose after) override { Advance(v, after); }

    QuizState state_;
    std::shared_ptr<const PathologySheet> sheet_;
    std::shared_ptr<const LocationQuestion> location_;
    // What a learning platform is told of each answer: when its question
    // opened, when the press that answered it came, what was pressed on the
    // body and where that lies in words.
    double question_opened_at_{0};
    double last_press_at_{0};
    std::vector<std::string> location_presses_;
    // Whether this visit answered a question: leaving before any answer
    // leaves the stored score as it was.
    bool answered_{false};
    // Each check-box question's rows: the places of its boxes and texts from
    // the top, and the box shown in each (definition, signs, monitoring).
    struct BoxRows {
        std::vector<std::pair<Position, Position>> places;
        BoxOrder order;
    };
    std::array<BoxRows, 3> box_rows_;
    std::vector<std::string> location_places_;
};

// Registers every condition found under its sheet's controller class, with
// the operations its buttons call; the scenes' shared parts name the
// controller by its role "Quiz".
void register_condition_scenes(ComponentRegistry& registry, const FoundConditions& conditions);

} // namespace pediachir
