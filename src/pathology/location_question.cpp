#include "location_question.hpp"

#include "diagram_location.hpp"
#include "pathology_quiz.hpp"
#include "engine/game.hpp"
#include "two_stage_location.hpp"

namespace pediachir {

namespace {

using Verdict = PathologyQuiz::Verdict;

// The badge and the explanation, then, after the badge's time, the figure
// where the sheet removes it there. A figure already gone keeps the badge.
Sequence one_stage_feedback(PathologyQuiz& quiz, bool right) {
    const PathologySheet& sheet = quiz.sheet();
    const Verdict v = right ? Verdict::Right : Verdict::Wrong;
    const bool sound_first = sheet.sound_before_badge(right);
    if (sound_first) quiz.PlayVerdictSound(v);
    quiz.PlaceBadge(v);
    quiz.PlaceFrame(right ? sheet.location_feedback_right : sheet.location_feedback_wrong, sheet.location_feedback_frame);
    if (!sound_first) quiz.PlayVerdictSound(v);
    co_await Wait{sheet.badge_time(right)};
    if (sheet.figure_removal == FigureRemoval::AtLocationFeedback) {
        SceneObject* figure = quiz.game().scene().find(sheet.figure);
        if (!figure) co_return;
        quiz.game().remove(figure->id());
    }
    quiz.RemoveBadge(v);
}

// A press on the figure answers at once.
class OneStageLocation final : public LocationQuestion {
public:
    void Open(PathologyQuiz& quiz) const override {
        const PathologySheet& sheet = quiz.sheet();
        quiz.Show(quiz.CestOuQuestionObj, "question de localisation");
        if (sheet.opening_animation) quiz.Figure().set_bool(*sheet.opening_animation, true);
        quiz.PlaceFrame(sheet.location_prompt, sheet.location_prompt_frame);
        quiz.ExaminePresses();
    }

    // Presses that come after the result, while the step is still "CestOu",
    // act on the feedback frame; once it is gone, a right one stops there.
    void Press(PathologyQuiz& quiz) const override {
        if (quiz.Etape != Etape::CestOu) return;
        if (quiz.TestOnClick == "CestOuClickOk") {
            if (!quiz.FrameShown()) return;
            quiz.RemoveFrame();
            quiz.NbEssaie = 0;
            quiz.FinCestOu("OK");
        }
        if (quiz.TestOnClick == "CestOuClickNok" && quiz.CountWrongPress()) quiz.FinCestOu("HS");
    }

    Sequence Feedback(PathologyQuiz& quiz, bool right) const override { return one_stage_feedback(quiz, right); }

    void Close(PathologyQuiz& quiz, bool right) const override {
        quiz.CloseStep(right ? Verdict::Right : Verdict::Wrong, quiz.Button1, "Button1", quiz.Button2, "Button2");
        quiz.Etape = Etape::CestOuTerminee;
    }

    void Hide(PathologyQuiz& quiz) const override {
        if (quiz.sheet().location_hiding == LocationHiding::AtDefinitionQuestion)
            quiz.Hide(quiz.CestOuQuestionObj, "question de localisation");
        quiz.Hide(quiz.CestOuRéponseObj, "réponse de localisation");
    }
};

} // namespace

void hide_both_stages(PathologyQuiz& quiz) {
    quiz.Hide(quiz.CestOuQuestionObj, "question de localisation");
    quiz.Hide(quiz.CestOuQuestionZoomObj, "question de localisation agrandie");
    quiz.Hide(quiz.CestOuRéponseObj, "réponse de localisation");
}

std::shared_ptr<const LocationQuestion> location_question_for(const PathologySheet& sheet) {
    if (sheet.diagram_location) return diagram_location();
    if (!sheet.two_stage_location) return std::make_shared<OneStageLocation>();
    if (sheet.two_stage_location->form == TwoStageForm::OpenMouth) return open_mouth_location();
    return figure_zoom_location();
}

} // namespace pediachir
