#include "location_question.hpp"

#include "diagram_location.hpp"
#include "one_stage_result.hpp"
#include "pathology_sheet.hpp"
#include "two_stage_location.hpp"

namespace pediachir {

namespace {

// The badge and the explanation, then, after the badge's time, the figure
// where the sheet removes it there. A figure already gone keeps the badge.
Sequence one_stage_feedback(LocationScreen& screen, Verdict v) {
    const PathologySheet& sheet = screen.sheet();
    const bool right = v == Verdict::Right;
    const bool sound_first = sheet.sound_before_badge(right);
    if (sound_first) screen.PlayVerdictSound(v);
    screen.PlaceBadge(v);
    screen.PlaceFrame(right ? sheet.location_feedback_right : sheet.location_feedback_wrong, sheet.location_feedback_frame);
    if (!sound_first) screen.PlayVerdictSound(v);
    co_await Wait{sheet.badge_time(right)};
    // After a miss the figure stays, to show where the right place was.
    if (right && sheet.figure_removal == FigureRemoval::AtLocationFeedback && !screen.RemoveFigure()) co_return;
    screen.RemoveBadge(v);
}

// A press on the figure answers at once.
class OneStageLocation final : public LocationQuestion {
public:
    void Open(LocationScreen& screen) const override {
        const PathologySheet& sheet = screen.sheet();
        screen.Show(LocationPart::Question);
        if (sheet.opening_animation) screen.Animate(*sheet.opening_animation, true);
        screen.PlaceFrame(sheet.location_prompt, sheet.location_prompt_frame);
        screen.ExaminePresses();
    }

    // Presses that come after the result, while the step is still "CestOu",
    // act on the feedback frame; once it is gone, a right one stops there.
    void Press(LocationScreen& screen, std::string_view tag) const override {
        if (screen.step() != Etape::CestOu) return;
        if (tag == "CestOuClickOk") {
            if (!screen.FrameShown()) return;
            screen.RemoveFrame();
            screen.ResetTries();
            give_one_stage_result(screen, Verdict::Right, one_stage_feedback);
        }
        if (tag == "CestOuClickNok" && screen.CountWrongTry(TryLog::EveryTry)) {
            give_one_stage_result(screen, Verdict::Wrong, one_stage_feedback);
            if (screen.Result() == LocationResult::Lost) screen.ShowRightPlace();
        }
    }

    void Hide(LocationScreen& screen) const override {
        if (screen.sheet().location_hiding == LocationHiding::AtDefinitionQuestion) screen.Hide(LocationPart::Question);
        screen.Hide(LocationPart::Answer);
    }
};

} // namespace

void give_one_stage_result(LocationScreen& screen, Verdict v, LocationFeedback feedback) {
    screen.AimResultMark();
    if (!screen.FrameShown()) return;
    screen.RemoveFrame();
    if (!screen.Decided()) {
        screen.NameResult(v == Verdict::Right ? LocationResult::Won : LocationResult::Lost);
        feedback(screen, v);
        screen.Conclude(v, AfterClose::StepEnds);
    }
    screen.SetDecided();
    const LocationHiding hiding = screen.sheet().location_hiding;
    if (hiding == LocationHiding::NoLocationObjects) return;
    if (hiding == LocationHiding::AtLocationResult) screen.Hide(LocationPart::Question);
    screen.Show(LocationPart::Answer);
}

void hide_both_stages(LocationScreen& screen) {
    screen.Hide(LocationPart::Question);
    screen.Hide(LocationPart::ZoomQuestion);
    screen.Hide(LocationPart::Answer);
}

std::shared_ptr<const LocationQuestion> location_question_for(const PathologySheet& sheet) {
    if (sheet.diagram_location) return diagram_location();
    if (!sheet.two_stage_location) return std::make_shared<OneStageLocation>();
    if (sheet.two_stage_location->form == TwoStageForm::OpenMouth) return open_mouth_location();
    return figure_zoom_location();
}

} // namespace pediachir
