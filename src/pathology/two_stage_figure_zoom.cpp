#include "pathology_quiz.hpp"
#include "engine/game.hpp"
#include "two_stage_location.hpp"

namespace pediachir {

namespace {

using Verdict = PathologyQuiz::Verdict;

const TwoStageLocation& stages(const PathologyQuiz& quiz) { return *quiz.sheet().two_stage_location; }

// `CestOuZoom`: the figure's zoom animation, then the enlarged view; after a
// failed first stage, the view only gives the answer.
Sequence zoom(PathologyQuiz& quiz) {
    quiz.Hide(quiz.CestOuQuestionObj, "question de localisation");
    quiz.Figure().set_bool("PlayZoom", true);
    co_await Wait{stages(quiz).zoom_time};
    quiz.Show(quiz.CestOuQuestionZoomObj, "question de localisation agrandie");
    if (quiz.Etape == Etape::CestOuHs) {
        quiz.Show(quiz.CestOuRéponseObj, "réponse de localisation");
        quiz.ActiveNextBoutonHs();
    }
    quiz.Etape = Etape::CestOuZoom;
}

// The badge of either stage, with its frame: after a right first stage the
// frame asks for the precise place and stays as the zoom stage's prompt.
Sequence feedback(PathologyQuiz& quiz, bool right) {
    const PathologySheet& sheet = quiz.sheet();
    const Verdict v = right ? Verdict::Right : Verdict::Wrong;
    quiz.PlayVerdictSound(v);
    quiz.PlaceBadge(v);
    if (!right) quiz.PlaceFrame(sheet.location_feedback_wrong, sheet.location_feedback_frame);
    else if (quiz.Etape == Etape::CestOu) quiz.PlaceFrame(stages(quiz).zoom_prompt, stages(quiz).zoom_prompt_frame);
    else quiz.PlaceFrame(sheet.location_feedback_right, sheet.location_feedback_frame);
    co_await Wait{sheet.badge_time(right)};
    quiz.RemoveBadge(v);
}

class FigureZoomLocation final : public LocationQuestion {
public:
    void Open(PathologyQuiz& quiz) const override {
        quiz.Show(quiz.CestOuQuestionObj, "question de localisation");
        quiz.PlaceFrame(quiz.sheet().location_prompt, quiz.sheet().location_prompt_frame);
        quiz.ExaminePresses();
    }

    // The step moves to "CestOuHs" before the zoom stage's tests, so one press
    // never answers both stages. A right press once the frame is gone stops there.
    void Press(PathologyQuiz& quiz) const override {
        const bool right = quiz.TestOnClick == "CestOuClickOk";
        const bool wrong = quiz.TestOnClick == "CestOuClickNok";
        if (right && quiz.Etape == Etape::CestOu) {
            if (!quiz.FrameShown()) return;
            quiz.RemoveFrame();
            quiz.NbEssaie = 0;
            FirstStage(quiz, Verdict::Right);
            zoom(quiz);
        }
        if (wrong && quiz.Etape == Etape::CestOu && quiz.CountWrongPress()) {
            FirstStage(quiz, Verdict::Wrong);
            quiz.Etape = Etape::CestOuHs;
            // The location question is decided: the enlarged view shown next
            // only gives the answer and takes none.
            quiz.AffichageResults = true;
            zoom(quiz);
        }
        if (right && quiz.Etape == Etape::CestOuZoom) {
            if (!quiz.FrameShown()) return;
            quiz.RemoveFrame();
            quiz.NbEssaie = 0;
            ZoomStage(quiz, Verdict::Right);
        }
        if (wrong && quiz.Etape == Etape::CestOuZoom && quiz.CountWrongPress()) ZoomStage(quiz, Verdict::Wrong);
    }

    Sequence Feedback(PathologyQuiz& quiz, bool right) const override { return feedback(quiz, right); }

    void Close(PathologyQuiz& quiz, bool right) const override {
        quiz.CloseStep(right ? Verdict::Right : Verdict::Wrong, quiz.Button1, "Button1", quiz.Button2, "Button2");
        quiz.Etape = Etape::CestOuTerminee;
    }

    void Hide(PathologyQuiz& quiz) const override { hide_both_stages(quiz); }

private:
    // `FinCestOu` of this form: the first stage's feedback only; the zoom and the zoom stage decide.
    static void FirstStage(PathologyQuiz& quiz, Verdict v) {
        quiz.BoutonInfos = quiz.game().scene().world_position(quiz.Find("Button1"));
        if (!quiz.FrameShown()) return;
        quiz.RemoveFrame();
        if (quiz.AffichageResults) return;
        v == Verdict::Right ? quiz.AfficherBravo() : quiz.AfficherPerdu();
    }

    // `FinCestOuZoom`: the location question's result.
    static void ZoomStage(PathologyQuiz& quiz, Verdict v) {
        quiz.BoutonInfos = quiz.game().scene().world_position(quiz.Find("Button1"));
        if (!quiz.FrameShown()) return;
        quiz.RemoveFrame();
        if (!quiz.AffichageResults) {
            quiz.ResultName = quiz.Pathologie + (v == Verdict::Right ? "CestOuOk" : "CestOuHS");
            if (v == Verdict::Wrong) quiz.game().log("FinCestOuZoomHS");
            quiz.StartResult(v);
        }
        quiz.AffichageResults = true;
        quiz.Show(quiz.CestOuRéponseObj, "réponse de localisation");
    }
};

} // namespace

std::shared_ptr<const LocationQuestion> figure_zoom_location() { return std::make_shared<FigureZoomLocation>(); }

} // namespace pediachir
