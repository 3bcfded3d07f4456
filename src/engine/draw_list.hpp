#pragma once

#include "types.hpp"
#include "widgets.hpp"

#include <string>
#include <variant>
#include <vector>

namespace pediachir {

class Game;

// What to draw this frame, back to front, in world units (centre x, y; y up).
struct DrawSprite {
    std::string sprite;
    float x, y, w, h;
    float rotation;  // degrees, counter-clockwise
    Colour tint;
};
struct DrawRect {
    float x, y, w, h;
    Shape shape;
};
struct DrawText {
    std::string text;
    float x, y, w, h;
    float font_size;
    Colour colour;
    TextAlign align;
    bool bold;
};
using DrawCommand = std::variant<DrawSprite, DrawRect, DrawText>;

// Walks the shown objects in tree order: a later object is drawn over an earlier one.
std::vector<DrawCommand> build_draw_list(const Game& game);

} // namespace pediachir
