/*
 * Drains SDL's queue on each poll, passing pointer and key events to an InputCollector and keeping
 * quit and redraw requests as flags for the caller. When the collector refuses an event, accept
 * returns false and poll stores it and stops, so that it is offered first next time and order is
 * kept. Mouse and touch positions are both converted to renderer output pixels on the way.
 */
#include "window_events.hpp"

#include "engine/keys.hpp"

#include <string>

namespace pediachir {

namespace {
// SDL's name of the key in the game's words; Shift counts where it changes a key of keyboard play.
std::string game_key_name(const SDL_Keysym& key) {
    const std::string name = key_name(SDL_GetKeyName(key.sym));
    const bool shift_matters = name == keys::tab || name == keys::up || name == keys::down || name == keys::left ||
                               name == keys::right;
    return shift_matters && (key.mod & KMOD_SHIFT) ? std::string(keys::shift_prefix) + name : name;
}

// The Shift prefix is stripped first, so a shifted arrow repeats like a plain one; Tab does not
// repeat.
bool repeats_when_held(std::string_view name) {
    if (name.rfind(keys::shift_prefix, 0) == 0) name.remove_prefix(keys::shift_prefix.size());
    return name == keys::up || name == keys::down || name == keys::left || name == keys::right;
}
} // namespace

void WindowEvents::poll(InputCollector& input) {
    if (held_) {
        // While the held event is still refused nothing newer is read, so a release cannot
        // overtake its press.
        if (!accept(*held_, input)) return;
        held_.reset();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!accept(e, input)) {
            held_ = e;
            return;
        }
}

ScreenPoint WindowEvents::from_window(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(&window_, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(&window_), &dw, &dh);
    // An 800-point window with 1600 output pixels gives 2, so x = 100 becomes 200; a zero window
    // size falls back to 1 instead of dividing by zero.
    const float kx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    const float ky = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    return {static_cast<float>(x) * kx, static_cast<float>(y) * ky};
}

// SDL gives finger positions as fractions of the window, so 0.5 across 1600 output pixels is 800.
ScreenPoint WindowEvents::from_touch(float x, float y) const {
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(&window_), &dw, &dh);
    return {x * static_cast<float>(dw), y * static_cast<float>(dh)};
}

bool WindowEvents::accept(const SDL_Event& e, InputCollector& input) {
    switch (e.type) {
    case SDL_QUIT:
        quit_asked_ = true;
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
            screen_changed_ = true;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches; the finger cases already handle those, and
        // taking both would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        return e.type == SDL_MOUSEBUTTONDOWN ? input.pointer_down(from_window(e.button.x, e.button.y))
                                             : input.pointer_up(from_window(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        return input.pointer_moved(from_window(e.motion.x, e.motion.y));
    case SDL_FINGERDOWN:
        if (finger_) return true;  // a second finger is not the primary pointer
        // The finger is recorded only once its press is accepted: recorded earlier, the retry from
        // held_ would be dropped as a second finger.
        if (!input.pointer_down(from_touch(e.tfinger.x, e.tfinger.y))) return false;
        finger_ = e.tfinger.fingerId;
        return true;
    case SDL_FINGERUP:
        // An empty finger_ differs from every id, so a lift without a tracked press is ignored
        // too.
        if (finger_ != e.tfinger.fingerId) return true;
        // A refused release keeps finger_ set, so that the retried event still matches it.
        if (!input.pointer_up(from_touch(e.tfinger.x, e.tfinger.y))) return false;
        finger_.reset();
        return true;
    case SDL_FINGERMOTION:
        if (finger_ != e.tfinger.fingerId) return true;
        return input.pointer_moved(from_touch(e.tfinger.x, e.tfinger.y));
    case SDL_KEYDOWN:
        // A held arrow walks the crosshair on; any other key acts once per press.
        if (std::string name = game_key_name(e.key.keysym); !name.empty() && (!e.key.repeat || repeats_when_held(name)))
            input.key_down(std::move(name));
        return true;
    default:
        return true;
    }
}

} // namespace pediachir
