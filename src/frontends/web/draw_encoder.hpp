#pragma once

#include "engine/draw_list.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace pediachir {

// Packs a frame's draw list into one flat array of floats for the page's
// canvas renderer, so that a frame crosses into JavaScript in one call.
// Strings (sprite paths, texts) travel once each, as ids into a table the
// page keeps (see `on_new_string`).
//
// Layout, command after command:
//   sprite: 0, string id, x, y, w, h, rotation, r, g, b, a
//   rect:   1, x, y, w, h, fill r, g, b, a, corner radius, outline r, g, b, a, outline width
//   text:   2, string id, x, y, w, h, font size, r, g, b, a, align (0 left, 1 centre, 2 right), bold
class DrawEncoder {
public:
    using NewString = void (*)(int id, const std::string& text);
    explicit DrawEncoder(NewString on_new_string) : on_new_string_(on_new_string) {}

    void encode(const std::vector<DrawCommand>& commands);
    [[nodiscard]] const std::vector<float>& data() const { return current_; }

private:
    float string_id(const std::string& s);
    void put(const Colour& c);

    NewString on_new_string_;
    std::unordered_map<std::string, int> ids_;
    std::vector<float> current_;
};

} // namespace pediachir
