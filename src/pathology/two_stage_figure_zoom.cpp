#include "pathology_sheet.hpp"
#include "two_stage_location.hpp"

namespace pediachir {

namespace {

const TwoStageLocation& stages(const LocationScreen& screen) { return *screen.sheet().two_stage_location; }

// `CestOuZoom`: the figure's zoom animation, then the enlarged view; after a
// failed first stage, the view only gives the answer.
Sequence zoom(LocationScreen& screen) {
    screen.Hide(LocationPart::Question);
    screen.Animate("PlayZoom", true);
    co_await Wait{stages(screen).zoom_time};
    screen.Show(LocationPart::ZoomQuestion);
    if (screen.step() == Etape::CestOuHs) {
        screen.Show(LocationPart::Answer);
        screen.Conclude(Verdict::Wrong, AfterClose::StepEnds);
    }
    screen.SetStep(Etape::CestOuZoom);
}

// The badge of either stage, with its frame: after a right first stage the
// frame asks for the precise place and stays as the zoom stage's prompt.
Sequence feedback(LocationScreen& screen, Verdict v) {
    const PathologySheet& sheet = screen.sheet();
    const bool right = v == Verdict::Right;
    screen.PlayVerdictSound(v);
    screen.PlaceBadge(v);
    if (!right) screen.PlaceFrame(sheet.location_feedback_wrong, sheet.location_feedback_frame);
    else if (screen.step() == Etape::CestOu) screen.PlaceFrame(stages(screen).zoom_prompt, stages(screen).zoom_prompt_frame);
    else screen.PlaceFrame(sheet.location_feedback_right, sheet.location_feedback_frame);
    co_await Wait{sheet.badge_time(right)};
    screen.RemoveBadge(v);
}

class FigureZoomLocation final : public LocationQuestion {
public:
    void Open(LocationScreen& screen) const override {
        screen.Show(LocationPart::Question);
        screen.PlaceFrame(screen.sheet().location_prompt, screen.sheet().location_prompt_frame);
        screen.ExaminePresses();
    }

    // The step moves to "CestOuHs" before the zoom stage's tests, so one press
    // never answers both stages. A right press once the frame is gone stops there.
    void Press(LocationScreen& screen, std::string_view tag) const override {
        const bool right = tag == "CestOuClickOk";
        const bool wrong = tag == "CestOuClickNok";
        if (right && screen.step() == Etape::CestOu) {
            if (!screen.FrameShown()) return;
            screen.RemoveFrame();
            screen.ResetTries();
            FirstStage(screen, Verdict::Right);
            zoom(screen);
        }
        if (wrong && screen.step() == Etape::CestOu && screen.CountWrongTry(TryLog::EveryTry)) {
            FirstStage(screen, Verdict::Wrong);
            screen.SayRightPlace();
            screen.SetStep(Etape::CestOuHs);
            // The location question is decided: the enlarged view shown next
            // only gives the answer and takes none.
            screen.SetDecided();
            zoom(screen);
        }
        if (right && screen.step() == Etape::CestOuZoom) {
            if (!screen.FrameShown()) return;
            screen.RemoveFrame();
            screen.ResetTries();
            ZoomStage(screen, Verdict::Right);
        }
        if (wrong && screen.step() == Etape::CestOuZoom && screen.CountWrongTry(TryLog::EveryTry))
            ZoomStage(screen, Verdict::Wrong);
    }

    void Hide(LocationScreen& screen) const override { hide_both_stages(screen); }

private:
    // `FinCestOu` of this form: the first stage's feedback only; the zoom and the zoom stage decide.
    static void FirstStage(LocationScreen& screen, Verdict v) {
        screen.AimResultMark();
        if (!screen.FrameShown()) return;
        screen.RemoveFrame();
        if (screen.Decided()) return;
        feedback(screen, v);
    }

    // `FinCestOuZoom`: the location question's result.
    static void ZoomStage(LocationScreen& screen, Verdict v) {
        screen.AimResultMark();
        if (!screen.FrameShown()) return;
        screen.RemoveFrame();
        if (!screen.Decided()) {
            screen.NameResult(v == Verdict::Right ? LocationResult::Won : LocationResult::Lost);
            if (v == Verdict::Wrong) {
                screen.Log("FinCestOuZoomHS");
                screen.SayRightPlace();
            }
            feedback(screen, v);
            screen.Conclude(v, AfterClose::StepEnds);
        }
        screen.SetDecided();
        screen.Show(LocationPart::Answer);
    }
};

} // namespace

std::shared_ptr<const LocationQuestion> figure_zoom_location() { return std::make_shared<FigureZoomLocation>(); }

} // namespace pediachir
