#pragma once

#include "engine/scheduler.hpp"

#include <memory>
#include <string_view>

namespace pediachir {

class PathologyQuiz;
struct PathologySheet;

// How a condition asks "C'est où ?": in one stage, a press on the figure, or
// in two, a press on the whole figure then a precise one on an enlarged view.
// The engine opens the question and hands it over; the strategy answers the
// location presses, shows the location feedback and closes the question.
class LocationQuestion {
public:
    virtual ~LocationQuestion() = default;

    // After the step button's own steps (button off and cyan, step, boxes cleared, click sound).
    virtual void Open(PathologyQuiz& quiz) const = 0;
    // The location tests of the click dispatch, on `TestOnClick`.
    virtual void Press(PathologyQuiz& quiz) const = 0;
    // Whether a press with this tag answers the location question: one on its right or wrong zone.
    [[nodiscard]] virtual bool IsAnswerZone(std::string_view tag) const { return tag == "CestOuClickOk" || tag == "CestOuClickNok"; }
    // The feedback of a location result: `AfficherBravo` or `AfficherPerdu` started in a location step.
    [[nodiscard]] virtual Sequence Feedback(PathologyQuiz& quiz, bool right) const = 0;
    // The advancement's last part in a location step: the question closed, the next button enabled.
    virtual void Close(PathologyQuiz& quiz, bool right) const = 0;
    // What the opening of the definition question hides of the location question.
    virtual void Hide(PathologyQuiz& quiz) const = 0;
};

// The sheet's choice of location question.
std::shared_ptr<const LocationQuestion> location_question_for(const PathologySheet& sheet);

} // namespace pediachir
