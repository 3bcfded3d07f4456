/*
 * Pins two decisions of the frame loop: choose_frame_wait turns a LoopState into a kind of wait,
 * with a time limit when a timer is due, and frame_step turns the time a frame took into the step
 * to advance by.
 */
#include "frontends/sdl/frame_pacing.hpp"

#include <gtest/gtest.h>

using namespace pediachir;

namespace {
LoopState idle_at(double now, std::optional<double> next_due) {
    LoopState s;
    s.now = now;
    s.next_due = next_due;
    return s;
}
} // namespace

TEST(FramePacing, KeepsDrawingWhileAnythingMayChangeTheScreen) {
    // The first three share a timer 5 s away and get one flag each, so that flag alone must force
    // the next frame. due_soon has no flag: its timer is 10 ms ahead, too near to sleep.
    LoopState changed = idle_at(0, 5), scripted = changed, animating = changed, due_soon = idle_at(1, 1.01);
    changed.screen_changed = true;
    scripted.scripted = true;
    animating.animating = true;
    for (const LoopState& s : {changed, scripted, animating, due_soon})
        EXPECT_EQ(choose_frame_wait(s).kind, FrameWait::Kind::NextFrame);
}

TEST(FramePacing, SleepsUntilTheNextTimerOrForAnEvent) {
    const FrameWait until_timer = choose_frame_wait(idle_at(10, 10.6));
    EXPECT_EQ(until_timer.kind, FrameWait::Kind::UntilEventOrTimeout);
    EXPECT_NEAR(until_timer.seconds, 0.6, 1e-9);
    EXPECT_EQ(choose_frame_wait(idle_at(10, std::nullopt)).kind, FrameWait::Kind::UntilEvent);
}

// Only the time beyond the sleep is capped, at 0.1 s: 4.5 elapsed with 4.0 slept leaves 0.5, cut
// to 0.1, so the step is 4.1.
TEST(FramePacing, AStallIsCappedButASleepIsNot) {
    const struct {
        double elapsed, slept, step;
    } cases[] = {
        {0.016, 0, 0.016},       // an ordinary frame
        {2.0, 0, 0.1},           // the window was dragged for two seconds
        {4.005, 4.0, 4.005},     // the loop slept until a 4 s timer
        {4.5, 4.0, 4.1},         // a stall after the sleep is still capped
    };
    for (const auto& c : cases) EXPECT_NEAR(frame_step(c.elapsed, c.slept), c.step, 1e-9) << c.elapsed << " " << c.slept;
}
