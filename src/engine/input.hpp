#pragma once

#include "camera.hpp"

#include <string>
#include <vector>

namespace pediachir {

// What the player did since the last frame, as a backend reports it.
struct InputFrame {
    bool pointer_went_down{false};
    bool pointer_went_up{false};
    bool pointer_held{false};
    ScreenPoint pointer;              // last known pointer position
    std::vector<std::string> keys_down;  // keys that went down this frame ("i", "escape", ...)

    [[nodiscard]] bool key_went_down(const std::string& k) const {
        for (const auto& d : keys_down)
            if (d == k) return true;
        return false;
    }
};

// A press as a pointer makes it: down (and held) at `at` in one frame, up there in the next.
inline InputFrame pointer_down_at(ScreenPoint at) {
    InputFrame down;
    down.pointer = at;
    down.pointer_went_down = down.pointer_held = true;
    return down;
}
inline InputFrame pointer_up_at(ScreenPoint at) {
    InputFrame up;
    up.pointer = at;
    up.pointer_went_up = true;
    return up;
}

} // namespace pediachir
