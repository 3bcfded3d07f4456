/*
 * Decides how long the desktop loop may sleep and how much game time then passes.
 */
#include "frame_pacing.hpp"

#include <algorithm>

namespace pediachir {

FrameWait choose_frame_wait(const LoopState& state) {
    if (state.screen_changed || state.scripted || state.animating) return {};
    if (!state.next_due) return {FrameWait::Kind::UntilEvent, 0};
    const double until_due = *state.next_due - state.now;
    if (until_due <= frame_interval) return {};
    return {FrameWait::Kind::UntilEventOrTimeout, until_due};
}

double frame_step(double elapsed, double slept) {
    // With 5 s elapsed, 3 of them slept, the other 2 are capped at 0.1: the step is 3.1.
    slept = std::clamp(slept, 0.0, std::max(elapsed, 0.0));
    return std::min(elapsed - slept, longest_frame_step) + slept;
}

} // namespace pediachir
