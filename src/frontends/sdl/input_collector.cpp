#include "input_collector.hpp"

namespace pediachir {

bool InputCollector::pointer_down(ScreenPoint at) {
    if (transition_taken()) return false;
    frame_.pointer = at;
    frame_.pointer_went_down = true;
    held_ = true;
    had_events_ = true;
    return true;
}

bool InputCollector::pointer_up(ScreenPoint at) {
    if (frame_.pointer_went_up) return false;
    // A release elsewhere than the press of this same frame waits, so that
    // the press is picked where it happened.
    if (frame_.pointer_went_down && (at.x != frame_.pointer.x || at.y != frame_.pointer.y)) return false;
    frame_.pointer = at;
    frame_.pointer_went_up = true;
    held_ = false;
    had_events_ = true;
    return true;
}

bool InputCollector::pointer_moved(ScreenPoint at) {
    if (transition_taken()) return false;
    frame_.pointer = at;
    had_events_ = true;
    return true;
}

void InputCollector::key_down(std::string key) {
    frame_.keys_down.push_back(std::move(key));
    had_events_ = true;
}

InputFrame InputCollector::take() {
    InputFrame out = std::move(frame_);
    out.pointer_held = held_;
    frame_ = InputFrame{};
    frame_.pointer = out.pointer;
    had_events_ = false;
    return out;
}

} // namespace pediachir
