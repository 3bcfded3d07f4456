#pragma once

#include "engine/draw_list.hpp"

#include <optional>

namespace pediachir {

// Whether the window still shows the last picture presented, or lost it (a
// resize, an uncovered window) or must be drawn anyway (a screenshot reads it).
enum class WindowPicture { Kept, Lost };

// Which frames the desktop loop draws and presents: only those whose draw
// list differs from the one the window shows, or whose window lost its
// picture. A frame that changes nothing on screen still runs (events, timers,
// the frame clock), it only skips the drawing and the present, so an idle
// quiz screen costs the graphics driver nothing.
class PresentDecision {
public:
    // True when this frame is to be drawn and presented; it is then what the window shows.
    bool present(DrawListFingerprint frame, WindowPicture window);

private:
    std::optional<DrawListFingerprint> shown_;
};

} // namespace pediachir
