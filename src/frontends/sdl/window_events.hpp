#pragma once

#include "input_collector.hpp"

#include <SDL.h>

#include <optional>
#include <utility>

namespace pediachir {

// Turns SDL events into the game's input: the left mouse button and one
// finger are the primary pointer, positions in drawable pixels (which differ
// from window points on high-density screens), keys by their lower-case name.
class WindowEvents {
public:
    explicit WindowEvents(SDL_Window& window) : window_(window) {}

    // Gathers the events that belong to this frame.
    void poll(InputCollector& input);
    // Something other than input changed what the window shows (a resize, an
    // uncovered window).
    bool take_screen_change() { return std::exchange(screen_changed_, false); }
    [[nodiscard]] bool quit_asked() const { return quit_asked_; }
    // An event is kept for the next frame: do not wait for another one.
    [[nodiscard]] bool has_held_event() const { return held_.has_value(); }

private:
    [[nodiscard]] bool accept(const SDL_Event& e, InputCollector& input);
    [[nodiscard]] ScreenPoint from_window(int x, int y) const;
    [[nodiscard]] ScreenPoint from_touch(float x, float y) const;

    SDL_Window& window_;
    std::optional<SDL_Event> held_;
    std::optional<SDL_FingerID> finger_;
    bool screen_changed_{true};
    bool quit_asked_{false};
};

} // namespace pediachir
