#include "pathology_sheet.hpp"
#include "two_stage_location.hpp"

namespace pediachir {

namespace {

const TwoStageLocation& stages(const LocationScreen& screen) { return *screen.sheet().two_stage_location; }

void open_mouth(LocationScreen& screen) {
    screen.Hide(LocationPart::Question);
    screen.Animate("PlayOuvreLaBouche", true);
}

// The figure's part, `AnimationFemme`: the opening of the location question,
// then the open mouth around the zoom. It reads the step and the result once, at its start.
Sequence animate_figure(LocationScreen& screen) {
    const TwoStageLocation& t = stages(screen);
    screen.Animate("ReturnIdle", false);
    if (screen.step() != Etape::CestOu) co_return;
    const LocationResult result = screen.Result();
    if (result == LocationResult::None) {
        screen.Show(LocationPart::Question);
        screen.PlaceFrame(screen.sheet().location_prompt, screen.sheet().location_prompt_frame);
        screen.ExaminePresses();
    } else if (result == LocationResult::Passed) {
        co_await Wait{t.mouth_opens_after};
        open_mouth(screen);
        co_await Wait{t.mouth_held};
        screen.Animate("PlaySeRhabiller", false);
        screen.Animate("PlayOuvreLaBouche", false);
        screen.SetStep(Etape::CestOuZoom);
    } else if (result == LocationResult::Lost) {
        co_await Wait{t.mouth_opens_after};
        open_mouth(screen);
        co_await Wait{t.answer_after_open_mouth};
        screen.Show(LocationPart::Answer);
    }
}

// Where the sheet removes the figure at the zoom; a figure already gone stops the zoom there.
bool remove_figure_at_zoom(LocationScreen& screen) {
    if (screen.sheet().figure_removal != FigureRemoval::AtZoom) return true;
    return screen.RemoveFigure();
}

// The first stage failed: a Perdu badge at once, then the explanation and the
// HS result, and presses examined again.
Sequence first_stage_failed(LocationScreen& screen) {
    screen.PlayVerdictSound(Verdict::Wrong);
    screen.PlaceBadge(Verdict::Wrong);
    screen.RemoveFrame();
    co_await Wait{stages(screen).explanation_after_failed_first_stage};
    screen.PlaceFrame(screen.sheet().location_feedback_wrong, screen.sheet().location_feedback_frame);
    // The step stays until Button2 opens the next question.
    screen.Conclude(Verdict::Wrong, AfterClose::StepStays);
    screen.ExaminePresses();
    screen.RemoveBadge(Verdict::Wrong);
}

// `CestOuZoom`: from the whole figure to the open mouth.
Sequence zoom(LocationScreen& screen) {
    const TwoStageLocation& t = stages(screen);
    if (screen.Result() == LocationResult::Passed) {
        animate_figure(screen);
        co_await Wait{t.zoom_after_right};
        screen.Hide(LocationPart::Question);
        screen.Show(LocationPart::ZoomEffect);
        screen.PlayZoomSound();
        co_await Wait{t.zoom_time};
        screen.Show(LocationPart::ZoomQuestion);
        screen.Hide(LocationPart::ZoomEffect);
        screen.PlaceFrame(t.zoom_prompt, t.zoom_prompt_frame);
        if (!remove_figure_at_zoom(screen)) co_return;
        if (screen.Result() != LocationResult::Lost) co_return;
    }
    if (screen.Result() == LocationResult::Lost) {
        screen.IgnorePresses();
        first_stage_failed(screen);
        animate_figure(screen);
        co_await Wait{t.zoom_after_wrong};
        screen.Hide(LocationPart::Question);
        co_await Wait{t.zoom_after_hiding};
        screen.Show(LocationPart::ZoomEffect);
        screen.PlayZoomSound();
        co_await Wait{t.zoom_time};
        screen.Show(LocationPart::ZoomQuestion);
        screen.Hide(LocationPart::ZoomEffect);
        if (!remove_figure_at_zoom(screen)) co_return;
        screen.RemoveFrame();
        screen.PlaceFrame(*t.answer_after_failed_first_stage, screen.sheet().location_feedback_frame);
        co_await Wait{t.answer_after_zoom};
        screen.Show(LocationPart::Answer);
    }
}

// The zoom stage's result, shown with its badge.
Sequence zoom_stage_feedback(LocationScreen& screen, Verdict v) {
    const PathologySheet& sheet = screen.sheet();
    if (v == Verdict::Right) {
        screen.RemoveFrame();
        screen.Show(LocationPart::Answer);
        screen.PlaceBadge(v);
        screen.PlaceFrame(sheet.location_feedback_right, sheet.location_feedback_frame);
        screen.PlayVerdictSound(v);
        co_await Wait{sheet.bravo_badge_time};
    } else {
        screen.PlayVerdictSound(v);
        screen.RemoveFrame();
        screen.Show(LocationPart::Answer);
        screen.PlaceBadge(v);
        screen.PlaceFrame(sheet.location_feedback_wrong, sheet.location_feedback_frame);
        co_await Wait{sheet.perdu_badge_time};
    }
    screen.RemoveBadge(v);
}

class OpenMouthLocation final : public LocationQuestion {
public:
    // The figure's sequence shows the question.
    void Open(LocationScreen& screen) const override { animate_figure(screen); }

    // No log line: the press's "Hit Collider" line is all this form writes.
    void Press(LocationScreen& screen, std::string_view tag) const override {
        const bool location = screen.step() == Etape::CestOu || screen.step() == Etape::CestOuZoom;
        if (!location) return;
        if (tag == "CestOuClickOk") {
            screen.ResetTries();
            Result(screen, Verdict::Right);
        }
        if (tag == "CestOuClickNok" && screen.CountWrongTry(TryLog::Silent)) Result(screen, Verdict::Wrong);
    }

    void Hide(LocationScreen& screen) const override { hide_both_stages(screen); }

private:
    // The zoom stage decides the question, with its feedback; a wrong zoom
    // stage leaves the step until Button2 opens the next question.
    static void ZoomStageResult(LocationScreen& screen, Verdict v) {
        screen.NameResult(v == Verdict::Right ? LocationResult::Won : LocationResult::Lost);
        if (v == Verdict::Wrong) screen.SayRightPlace();
        zoom_stage_feedback(screen, v);
        screen.Conclude(v, v == Verdict::Right ? AfterClose::StepEnds : AfterClose::StepStays);
        screen.SetDecided();
    }

    // `FinCestOu` of this form: one result operation for both stages, told apart by the step.
    static void Result(LocationScreen& screen, Verdict v) {
        screen.AimResultMark();
        if (screen.Decided()) return;
        if (v == Verdict::Right && screen.step() == Etape::CestOuZoom) {
            ZoomStageResult(screen, v);
        } else if (v == Verdict::Right) {
            screen.NameResult(LocationResult::Passed);
            // A second right press before the zoom finds no frame and stops here: one zoom only.
            if (!screen.FrameShown()) return;
            screen.RemoveFrame();
            zoom(screen);
        } else if (screen.step() == Etape::CestOu) {
            // The first stage's zones stay pickable a moment after it is passed:
            // wrong presses there still count, but cannot fail it any more.
            if (screen.Result() == LocationResult::Passed) return;
            screen.NameResult(LocationResult::Lost);
            screen.SayRightPlace();
            if (!screen.FrameShown()) return;
            screen.RemoveFrame();
            zoom(screen);
            screen.SetDecided();
        } else {
            screen.RemoveFrame();
            ZoomStageResult(screen, v);
        }
    }
};

} // namespace

std::shared_ptr<const LocationQuestion> open_mouth_location() { return std::make_shared<OpenMouthLocation>(); }

} // namespace pediachir
