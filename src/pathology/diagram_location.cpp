#include "diagram_location.hpp"

#include "one_stage_result.hpp"
#include "pathology_sheet.hpp"

namespace pediachir {

namespace {

const DiagramLocation& diagram(const LocationScreen& screen) { return *screen.sheet().diagram_location; }

// `AfficherSchemaAppendicectomie`: the diagram and its prompt, and presses are examined from now on.
void show_diagram(LocationScreen& screen) {
    const PathologySheet& sheet = screen.sheet();
    screen.Show(LocationPart::Diagram);
    screen.PlaceFrameWithOwnText(sheet.location_prompt, sheet.location_prompt_frame);
    screen.ExaminePresses();
}

// `SupprimerFemme`: the figure turns for a moment, then the diagram takes its place.
Sequence replace_figure(LocationScreen& screen) {
    co_await Wait{diagram(screen).diagram_after};
    show_diagram(screen);
    screen.RemoveFigure();
}

// `AfficherLoupe`: the appendix enlarged, with its explanation.
void show_magnifier(LocationScreen& screen) {
    screen.PlayZoomSound();
    screen.Show(LocationPart::Magnifier);
    screen.Show(LocationPart::Explanation);
}

// The badge alone; when it goes, the magnifier comes, right or wrong.
Sequence feedback(LocationScreen& screen, Verdict v) {
    const PathologySheet& sheet = screen.sheet();
    const bool right = v == Verdict::Right;
    const bool sound_first = sheet.sound_before_badge(right);
    if (sound_first) screen.PlayVerdictSound(v);
    screen.PlaceBadge(v);
    if (!sound_first) screen.PlayVerdictSound(v);
    co_await Wait{sheet.badge_time(right)};
    screen.RemoveBadge(v);
    if (screen.step() == Etape::CestOu) show_magnifier(screen);
}

class DiagramLocationQuestion final : public LocationQuestion {
public:
    // No question object and no prompt yet: presses wait for the diagram.
    void Open(LocationScreen& screen) const override {
        if (const auto& animation = screen.sheet().opening_animation) screen.Animate(*animation, true);
        replace_figure(screen);
    }

    // Wrong tries are counted in silence until the last. Presses that come
    // after the result, while the step is still "CestOu", give no second
    // result: the prompt frame they would remove is gone.
    void Press(LocationScreen& screen, std::string_view tag) const override {
        if (screen.step() != Etape::CestOu) return;
        if (tag == diagram(screen).right_zone_tag) {
            if (!screen.FrameShown()) return;
            give_one_stage_result(screen, Verdict::Right, feedback);
            screen.ResetTries();
        } else if (screen.CountWrongTry(TryLog::AtTheLimit)) {
            const bool decided = screen.Decided();
            give_one_stage_result(screen, Verdict::Wrong, feedback);
            if (!decided && screen.Result() == LocationResult::Lost) screen.SayRightPlace();
        }
    }

    // Whatever is pressed during the question is an answer to it.
    bool IsAnswerZone(std::string_view) const override { return true; }

    // The magnifier, the panel and the diagram; a copy already gone is passed over.
    void Hide(LocationScreen& screen) const override {
        screen.Hide(LocationPart::Magnifier);
        screen.Hide(LocationPart::Explanation);
        screen.Hide(LocationPart::Diagram);
    }
};

} // namespace

std::shared_ptr<const LocationQuestion> diagram_location() { return std::make_shared<DiagramLocationQuestion>(); }

} // namespace pediachir
