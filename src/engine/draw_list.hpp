#pragma once

#include "types.hpp"
#include "widgets.hpp"

#include <cstdint>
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

// A digest of everything a draw list draws (each command's kind, pictures,
// texts, boxes, colours), in order. The front-ends keep the one they last
// showed and redraw only when it changes, so a screen where nothing moves
// costs one pass over its list per frame and no drawing at all.
using DrawListFingerprint = std::uint64_t;
[[nodiscard]] DrawListFingerprint fingerprint(const std::vector<DrawCommand>& commands);

} // namespace pediachir
