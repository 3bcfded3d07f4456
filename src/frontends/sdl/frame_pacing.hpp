#pragma once

#include <optional>

namespace pediachir {

// What the desktop loop knows after drawing a frame.
struct LoopState {
    bool screen_changed{false};  // input, a scene load, a resize or an exposed window in that frame
    bool scripted{false};  // a script or a coming screenshot drives the frames
    bool animating{false};
    double now{0};                  // game time
    std::optional<double> next_due;  // game time of the next timer or wait
};

// How the loop waits before its next frame. Nothing moving and no timer due
// soon: it sleeps until an event arrives or the next timer falls due, instead
// of drawing the same picture sixty times a second.
struct FrameWait {
    enum class Kind { NextFrame, UntilEventOrTimeout, UntilEvent };
    Kind kind{Kind::NextFrame};
    double seconds{0};  // for UntilEventOrTimeout
};

inline constexpr double frame_interval = 1.0 / 60;
inline constexpr double longest_frame_step = 0.1;

FrameWait choose_frame_wait(const LoopState& state);

// The game time a frame advances by: real time, with a stall (a dragged
// window, a slow disk) capped so that no timer jumps far ahead, except for
// the time the loop chose to sleep, which the game's timers were waiting out.
double frame_step(double elapsed, double slept);

} // namespace pediachir
