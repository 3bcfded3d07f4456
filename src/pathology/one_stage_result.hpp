#pragma once

#include "location_screen.hpp"
#include "engine/scheduler.hpp"

namespace pediachir {

// A location question's feedback, started with its verdict.
using LocationFeedback = Sequence (*)(LocationScreen& screen, Verdict v);

// The result of a location question that one press decides (`FinCestOu`): the
// prompt frame goes, then the first result only is given, with its feedback;
// the answer is shown where the sheet has one. A press that comes once the
// frame is gone stops at the frame.
void give_one_stage_result(LocationScreen& screen, Verdict v, LocationFeedback feedback);

} // namespace pediachir
