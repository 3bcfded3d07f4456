#pragma once

#include "location_screen.hpp"
#include "engine/scheduler.hpp"

#include <memory>
#include <string_view>

namespace pediachir {

struct PathologySheet;

// How a condition asks "C'est où ?": in one stage, a press on the figure, or
// in two, a press on the whole figure then a precise one on an enlarged view,
// or on a diagram. The quiz opens the question and hands each press over by
// its tag; the strategy shows what follows on the screen it is given and, when
// the question is decided, gives its verdict there. The quiz does the rest.
class LocationQuestion {
public:
    virtual ~LocationQuestion() = default;

    // After the step button's own steps (button off and cyan, step, boxes cleared, click sound).
    virtual void Open(LocationScreen& screen) const = 0;
    // A press examined by the quiz, with the tag of what it hit.
    virtual void Press(LocationScreen& screen, std::string_view tag) const = 0;
    // Whether a press with this tag answers the location question: one on its right or wrong zone.
    [[nodiscard]] virtual bool IsAnswerZone(std::string_view tag) const { return tag == "CestOuClickOk" || tag == "CestOuClickNok"; }
    // What the opening of the definition question hides of the location question.
    virtual void Hide(LocationScreen& screen) const = 0;
};

// The sheet's choice of location question.
std::shared_ptr<const LocationQuestion> location_question_for(const PathologySheet& sheet);

} // namespace pediachir
