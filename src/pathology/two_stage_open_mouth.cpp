#include "pathology_quiz.hpp"
#include "engine/game.hpp"
#include "services/script_audio_source.hpp"
#include "two_stage_location.hpp"

namespace pediachir {

namespace {

using Verdict = PathologyQuiz::Verdict;

const TwoStageLocation& stages(const PathologyQuiz& quiz) { return *quiz.sheet().two_stage_location; }
std::string passed(const PathologyQuiz& quiz) { return quiz.Pathologie + "CestOu"; }
std::string won(const PathologyQuiz& quiz) { return quiz.Pathologie + "CestOuOk"; }
std::string lost(const PathologyQuiz& quiz) { return quiz.Pathologie + "CestOuHS"; }

void open_mouth(PathologyQuiz& quiz) {
    quiz.Hide(quiz.CestOuQuestionObj, "question de localisation");
    quiz.Figure().set_bool("PlayOuvreLaBouche", true);
}

// The figure's part, `AnimationFemme`: the opening of the location question,
// then the open mouth around the zoom. It reads the step and the result once, at its start.
Sequence animate_figure(PathologyQuiz& quiz) {
    const TwoStageLocation& t = stages(quiz);
    quiz.Figure().set_bool("ReturnIdle", false);
    if (quiz.Etape != Etape::CestOu) co_return;
    if (quiz.ResultName.empty()) {
        quiz.Show(quiz.CestOuQuestionObj, "question de localisation");
        quiz.PlaceFrame(quiz.sheet().location_prompt, quiz.sheet().location_prompt_frame);
        quiz.ExaminePresses();
    } else if (quiz.ResultName == passed(quiz)) {
        co_await Wait{t.mouth_opens_after};
        open_mouth(quiz);
        co_await Wait{t.mouth_held};
        quiz.Figure().set_bool("PlaySeRhabiller", false);
        quiz.Figure().set_bool("PlayOuvreLaBouche", false);
        quiz.Etape = Etape::CestOuZoom;
    } else if (quiz.ResultName == lost(quiz)) {
        co_await Wait{t.mouth_opens_after};
        open_mouth(quiz);
        co_await Wait{t.answer_after_open_mouth};
        quiz.Show(quiz.CestOuRéponseObj, "réponse de localisation");
    }
}

// Where the sheet removes the figure at the zoom; a figure already gone stops the zoom there.
bool remove_figure_at_zoom(PathologyQuiz& quiz) {
    if (quiz.sheet().figure_removal != FigureRemoval::AtZoom) return true;
    SceneObject* figure = quiz.game().scene().find(quiz.sheet().figure);
    if (!figure) return false;
    quiz.game().remove(figure->id());
    return true;
}

// The first stage failed: a Perdu badge at once, then the explanation and the
// HS result, and presses examined again.
Sequence first_stage_failed(PathologyQuiz& quiz) {
    quiz.PlayVerdictSound(Verdict::Wrong);
    quiz.PlaceBadge(Verdict::Wrong);
    quiz.RemoveFrame();
    co_await Wait{stages(quiz).explanation_after_failed_first_stage};
    quiz.PlaceFrame(quiz.sheet().location_feedback_wrong, quiz.sheet().location_feedback_frame);
    quiz.ActiveNextBoutonHs();
    quiz.ExaminePresses();
    quiz.RemoveBadge(Verdict::Wrong);
}

// `CestOuZoom`: from the whole figure to the open mouth.
Sequence zoom(PathologyQuiz& quiz) {
    const TwoStageLocation& t = stages(quiz);
    if (quiz.ResultName == passed(quiz)) {
        animate_figure(quiz);
        co_await Wait{t.zoom_after_right};
        quiz.Hide(quiz.CestOuQuestionObj, "question de localisation");
        quiz.Show(quiz.CestOuEffetZoomObj, "effet de zoom");
        quiz.Son().PlayZoomSon();
        co_await Wait{t.zoom_time};
        quiz.Show(quiz.CestOuQuestionZoomObj, "question de localisation agrandie");
        quiz.Hide(quiz.CestOuEffetZoomObj, "effet de zoom");
        quiz.PlaceFrame(t.zoom_prompt, t.zoom_prompt_frame);
        if (!remove_figure_at_zoom(quiz)) co_return;
        if (quiz.ResultName != lost(quiz)) co_return;
    }
    if (quiz.ResultName == lost(quiz)) {
        quiz.ActiveClickOnTag = false;
        quiz.AfficherPerdu();
        animate_figure(quiz);
        co_await Wait{t.zoom_after_wrong};
        quiz.Hide(quiz.CestOuQuestionObj, "question de localisation");
        co_await Wait{t.zoom_after_hiding};
        quiz.Show(quiz.CestOuEffetZoomObj, "effet de zoom");
        quiz.Son().PlayZoomSon();
        co_await Wait{t.zoom_time};
        quiz.Show(quiz.CestOuQuestionZoomObj, "question de localisation agrandie");
        quiz.Hide(quiz.CestOuEffetZoomObj, "effet de zoom");
        if (!remove_figure_at_zoom(quiz)) co_return;
        quiz.RemoveFrame();
        quiz.PlaceFrame(*t.answer_after_failed_first_stage, quiz.sheet().location_feedback_frame);
        co_await Wait{t.answer_after_zoom};
        quiz.Show(quiz.CestOuRéponseObj, "réponse de localisation");
    }
}

// The zoom stage's result, shown with its badge.
Sequence zoom_stage_feedback(PathologyQuiz& quiz, bool right) {
    const PathologySheet& sheet = quiz.sheet();
    const Verdict v = right ? Verdict::Right : Verdict::Wrong;
    if (right) {
        quiz.RemoveFrame();
        quiz.Show(quiz.CestOuRéponseObj, "réponse de localisation");
        quiz.PlaceBadge(v);
        quiz.PlaceFrame(sheet.location_feedback_right, sheet.location_feedback_frame);
        quiz.PlayVerdictSound(v);
        co_await Wait{sheet.bravo_badge_time};
    } else {
        quiz.PlayVerdictSound(v);
        quiz.RemoveFrame();
        quiz.Show(quiz.CestOuRéponseObj, "réponse de localisation");
        quiz.PlaceBadge(v);
        quiz.PlaceFrame(sheet.location_feedback_wrong, sheet.location_feedback_frame);
        co_await Wait{sheet.perdu_badge_time};
    }
    quiz.RemoveBadge(v);
}

class OpenMouthLocation final : public LocationQuestion {
public:
    // The figure's sequence shows the question.
    void Open(PathologyQuiz& quiz) const override { animate_figure(quiz); }

    // No log line: the press's "Hit Collider" line is all this form writes.
    void Press(PathologyQuiz& quiz) const override {
        const bool location = quiz.Etape == Etape::CestOu || quiz.Etape == Etape::CestOuZoom;
        if (!location) return;
        if (quiz.TestOnClick == "CestOuClickOk") {
            quiz.NbEssaie = 0;
            Result(quiz, Verdict::Right);
        }
        if (quiz.TestOnClick == "CestOuClickNok" && ++quiz.NbEssaie >= quiz.NbEssaieMax) Result(quiz, Verdict::Wrong);
    }

    Sequence Feedback(PathologyQuiz& quiz, bool right) const override {
        if (quiz.Etape == Etape::CestOu) return first_stage_failed(quiz);
        return zoom_stage_feedback(quiz, right);
    }

    void Close(PathologyQuiz& quiz, bool right) const override {
        const Verdict v = right ? Verdict::Right : Verdict::Wrong;
        if (quiz.Etape == Etape::CestOu) {
            // The first stage failed: the step stays until Button2 opens the next question.
            if (!right) quiz.CloseStep(v, quiz.Button1, "Button1", quiz.Button2, "Button2");
            return;
        }
        quiz.CloseStep(v, quiz.Button1, "Button1", quiz.Button2, "Button2");
        if (right) quiz.Etape = Etape::CestOuTerminee;
    }

    void Hide(PathologyQuiz& quiz) const override { hide_both_stages(quiz); }

private:
    // `FinCestOu` of this form: one result operation for both stages, told apart by the step.
    static void Result(PathologyQuiz& quiz, Verdict v) {
        quiz.BoutonInfos = quiz.game().scene().world_position(quiz.Find("Button1"));
        if (quiz.AffichageResults) return;
        if (v == Verdict::Right && quiz.Etape == Etape::CestOuZoom) {
            quiz.ResultName = won(quiz);
            quiz.StartResult(v);
            quiz.AffichageResults = true;
        } else if (v == Verdict::Right) {
            quiz.ResultName = passed(quiz);
            // A second right press before the zoom finds no frame and stops here: one zoom only.
            if (!quiz.FrameShown()) return;
            quiz.RemoveFrame();
            zoom(quiz);
        } else if (quiz.Etape == Etape::CestOu) {
            // The first stage's zones stay pickable a moment after it is passed:
            // wrong presses there still count, but cannot fail it any more.
            if (quiz.ResultName == passed(quiz)) return;
            quiz.ResultName = lost(quiz);
            if (!quiz.FrameShown()) return;
            quiz.RemoveFrame();
            zoom(quiz);
            quiz.AffichageResults = true;
        } else {
            quiz.RemoveFrame();
            quiz.ResultName = lost(quiz);
            quiz.StartResult(v);
            quiz.AffichageResults = true;
        }
    }
};

} // namespace

std::shared_ptr<const LocationQuestion> open_mouth_location() { return std::make_shared<OpenMouthLocation>(); }

} // namespace pediachir
