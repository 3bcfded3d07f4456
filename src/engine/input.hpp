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

} // namespace pediachir
