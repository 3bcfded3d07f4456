#include "diagram_location.hpp"

#include "pathology_quiz.hpp"
#include "engine/game.hpp"
#include "services/script_audio_source.hpp"

namespace pediachir {

namespace {

using Verdict = PathologyQuiz::Verdict;

const DiagramLocation& diagram(const PathologyQuiz& quiz) { return *quiz.sheet().diagram_location; }

// A copy that keeps its "(Clone)" name, at its template's own position; the
// definition opening removes it by that name.
void copy_keeping_name(PathologyQuiz& quiz, ObjectRef tmpl, const char* what) {
    SceneObject& t = quiz.Object(tmpl, what);
    quiz.game().copy(tmpl, t.local_position);
}

void remove_copy_of(PathologyQuiz& quiz, ObjectRef tmpl, const char* what) {
    if (SceneObject* copy = quiz.game().scene().find(quiz.Object(tmpl, what).name + "(Clone)")) quiz.game().remove(copy->id());
}

// `AfficherSchemaAppendicectomie`: the diagram and its prompt, and presses are examined from now on.
void show_diagram(PathologyQuiz& quiz) {
    const PathologySheet& sheet = quiz.sheet();
    copy_keeping_name(quiz, quiz.SchemaObj, "modèle du schéma");
    quiz.PlaceCopy(quiz.CadreQuestionRéponseObj, sheet.location_prompt_frame, "", "modèle du cadre de question");
    quiz.SetLabel("CadreQuestionRéponseText", sheet.location_prompt);
    quiz.ExaminePresses();
}

// `SupprimerFemme`: the figure turns for a moment, then the diagram takes its place.
Sequence replace_figure(PathologyQuiz& quiz) {
    co_await Wait{diagram(quiz).diagram_after};
    show_diagram(quiz);
    if (SceneObject* figure = quiz.game().scene().find(quiz.sheet().figure)) quiz.game().remove(figure->id());
}

// `AfficherLoupe`: the appendix enlarged, with its explanation.
void show_magnifier(PathologyQuiz& quiz) {
    quiz.Son().PlayZoomSon();
    copy_keeping_name(quiz, quiz.LoupeObj, "modèle de la loupe");
    quiz.Show(quiz.CadreTextCestOuObj, "explication de localisation");
}

// The badge alone; when it goes, the magnifier comes, right or wrong.
Sequence feedback(PathologyQuiz& quiz, bool right) {
    const PathologySheet& sheet = quiz.sheet();
    const Verdict v = right ? Verdict::Right : Verdict::Wrong;
    const bool sound_first = sheet.sound_before_badge(right);
    if (sound_first) quiz.PlayVerdictSound(v);
    quiz.PlaceBadge(v);
    if (!sound_first) quiz.PlayVerdictSound(v);
    co_await Wait{sheet.badge_time(right)};
    quiz.RemoveBadge(v);
    if (quiz.Etape == Etape::CestOu) show_magnifier(quiz);
}

class DiagramLocationQuestion final : public LocationQuestion {
public:
    // No question object and no prompt yet: presses wait for the diagram.
    void Open(PathologyQuiz& quiz) const override {
        if (const auto& animation = quiz.sheet().opening_animation) quiz.Figure().set_bool(*animation, true);
        replace_figure(quiz);
    }

    // Wrong tries are counted in silence until the last. Presses that come
    // after the result, while the step is still "CestOu", give no second
    // result: the prompt frame they would remove is gone.
    void Press(PathologyQuiz& quiz) const override {
        if (quiz.Etape != Etape::CestOu) return;
        if (quiz.TestOnClick == diagram(quiz).right_zone_tag) {
            if (!quiz.FrameShown()) return;
            quiz.FinCestOu("OK");
            quiz.NbEssaie = 0;
        } else if (quiz.CountWrongPress(PathologyQuiz::TryLog::AtTheLimit)) {
            quiz.FinCestOu("HS");
        }
    }

    // Whatever is pressed during the question is an answer to it.
    bool IsAnswerZone(std::string_view) const override { return true; }

    Sequence Feedback(PathologyQuiz& quiz, bool right) const override { return feedback(quiz, right); }

    void Close(PathologyQuiz& quiz, bool right) const override {
        quiz.CloseStep(right ? Verdict::Right : Verdict::Wrong, quiz.Button1, "Button1", quiz.Button2, "Button2");
        quiz.Etape = Etape::CestOuTerminee;
    }

    // The magnifier, the panel and the diagram; a copy already gone is passed over.
    void Hide(PathologyQuiz& quiz) const override {
        remove_copy_of(quiz, quiz.LoupeObj, "modèle de la loupe");
        quiz.Hide(quiz.CadreTextCestOuObj, "explication de localisation");
        remove_copy_of(quiz, quiz.SchemaObj, "modèle du schéma");
    }
};

} // namespace

std::shared_ptr<const LocationQuestion> diagram_location() { return std::make_shared<DiagramLocationQuestion>(); }

} // namespace pediachir
