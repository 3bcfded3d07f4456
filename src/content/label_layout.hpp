#pragma once

#include "true_type_font.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// A label's text laid out as the desktop game draws it (SDL_ttf with the
// game's font): whole-pixel advances with a small margin for hinting and
// kerning, lines broken as every front-end breaks them (`wrap_words`: at
// spaces and line breaks, never inside a word), the lines stacked one line
// skip apart and centred in the label's height. Never narrower, never fewer
// lines than what the desktop and the browser draw.
struct LabelLayout {
    std::vector<std::u32string> lines;
    int widest{0};          // pixels
    float ink_top{0};       // the outlines' extent, from the top of the label's rectangle
    float ink_bottom{0};
};

LabelLayout lay_out_label(const TrueTypeFont& font, std::string_view text, int pixel_size, float width, float height);

// How the text spills out of a label of that size, in French, or nothing when
// it fits: a line wider than the label, or a block of lines taller than it.
std::optional<std::string> label_overflow(const TrueTypeFont& font, std::string_view text, int pixel_size, float width,
                                          float height);

} // namespace pediachir
