/*
 * Flattens a list of draw commands into one float array that is cleared and refilled on every
 * encode. The string table is not cleared with it, so a string keeps its id from frame to frame
 * and is announced once per encoder.
 */
#include "draw_encoder.hpp"

#include <type_traits>

namespace pediachir {

float DrawEncoder::string_id(const std::string& s) {
    // The table's size before insertion is the next free id, so ids run 0, 1, 2 in order of first
    // use. The callback runs during encoding, so the page learns a string before it receives the
    // array that refers to it.
    auto [it, inserted] = ids_.try_emplace(s, static_cast<int>(ids_.size()));
    if (inserted) on_new_string_(it->second, s);
    return static_cast<float>(it->second);
}

void DrawEncoder::put(const Colour& c) { current_.insert(current_.end(), {c.r, c.g, c.b, c.a}); }

void DrawEncoder::encode(const std::vector<DrawCommand>& commands) {
    current_.clear();
    for (const auto& command : commands) {
        std::visit(
            [this](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, DrawSprite>) {
                    current_.insert(current_.end(), {0.f, string_id(c.sprite), c.x, c.y, c.w, c.h, c.rotation});
                    put(c.tint);
                } else if constexpr (std::is_same_v<T, DrawRect>) {
                    current_.insert(current_.end(), {1.f, c.x, c.y, c.w, c.h});
                    put(c.shape.fill);
                    current_.push_back(c.shape.corner_radius);
                    put(c.shape.outline);
                    current_.push_back(c.shape.outline_width);
                } else {
                    current_.insert(current_.end(), {2.f, string_id(c.text), c.x, c.y, c.w, c.h, c.font_size});
                    put(c.colour);
                    current_.push_back(static_cast<float>(c.align));
                    current_.push_back(c.bold ? 1.f : 0.f);
                }
            },
            command);
    }
}

} // namespace pediachir
