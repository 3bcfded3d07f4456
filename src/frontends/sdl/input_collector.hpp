#pragma once

#include "engine/input.hpp"

#include <string>

namespace pediachir {

// Gathers the pointer and key events of one frame into an InputFrame.
//
// The game reads a frame's press before its release and picks at the one
// pointer position of the frame, so a frame carries at most one pointer
// transition and no movement after it. An event refused here belongs to the
// next frame: the caller keeps it and offers it again after take().
class InputCollector {
public:
    [[nodiscard]] bool pointer_down(ScreenPoint at);
    [[nodiscard]] bool pointer_up(ScreenPoint at);
    [[nodiscard]] bool pointer_moved(ScreenPoint at);
    void key_down(std::string key);

    [[nodiscard]] bool has_events() const { return had_events_; }
    // The frame so far; the next frame starts with the pointer where it is.
    InputFrame take();

private:
    [[nodiscard]] bool transition_taken() const { return frame_.pointer_went_down || frame_.pointer_went_up; }

    InputFrame frame_;
    bool held_{false};
    bool had_events_{false};
};

} // namespace pediachir
