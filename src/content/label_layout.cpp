#include "label_layout.hpp"

#include "utf8.hpp"
#include "engine/word_wrap.hpp"

#include <algorithm>
#include <cmath>

namespace pediachir {

namespace {

// Half a pixel either way is rounding, not a spill.
constexpr float tolerance = 1.0f;

struct Measure {
    const TrueTypeFont& font;
    int size;
    [[nodiscard]] float scale() const { return static_cast<float>(size) / static_cast<float>(font.units_per_em()); }
    [[nodiscard]] int advance(char32_t c) const { return static_cast<int>(std::lround(font.advance(c) * scale())); }
    // The renderers hint and kern what the font's advances alone do not tell:
    // SDL_ttf's lines come out up to 1.7 % wider, the browser's a little
    // narrower. A margin above the widest keeps the check on the safe side.
    [[nodiscard]] int width(std::u32string_view s) const {
        int w = 0;
        for (const char32_t c : s) w += advance(c);
        return w == 0 ? 0 : static_cast<int>(std::ceil(static_cast<float>(w) * 1.017f)) + 1;
    }
    [[nodiscard]] int ceil(int units) const { return static_cast<int>(std::ceil(static_cast<float>(units) * scale())); }
};

} // namespace

LabelLayout lay_out_label(const TrueTypeFont& font, std::string_view text, int pixel_size, float width, float height) {
    const Measure m{font, pixel_size};
    LabelLayout layout;
    layout.lines = wrap_words(decode_utf8(text), width, [&m](const std::u32string& line) { return m.width(line); });
    for (const auto& line : layout.lines) layout.widest = std::max(layout.widest, m.width(line));

    const int ascent = m.ceil(font.ascender());
    const int line_skip = m.ceil(font.ascender() - font.descender() + font.line_gap());
    const float picture_top = (height - static_cast<float>(line_skip * static_cast<int>(layout.lines.size()))) / 2;
    auto highest = [&](const std::u32string& line) {
        int top = 0;
        for (const char32_t c : line) top = std::max(top, font.extent(c).y_max);
        return top;
    };
    auto lowest = [&](const std::u32string& line) {
        int bottom = 0;
        for (const char32_t c : line) bottom = std::min(bottom, font.extent(c).y_min);
        return bottom;
    };
    const float scale = m.scale();
    layout.ink_top = picture_top + static_cast<float>(ascent) - static_cast<float>(highest(layout.lines.front())) * scale;
    layout.ink_bottom = picture_top + static_cast<float>(line_skip * (static_cast<int>(layout.lines.size()) - 1) + ascent) -
                        static_cast<float>(lowest(layout.lines.back())) * scale;
    return layout;
}

std::optional<std::string> label_overflow(const TrueTypeFont& font, std::string_view text, int pixel_size, float width,
                                          float height) {
    const LabelLayout layout = lay_out_label(font, text, pixel_size, width, height);
    const std::string lines = std::to_string(layout.lines.size()) + (layout.lines.size() > 1 ? " lignes" : " ligne");
    if (static_cast<float>(layout.widest) > width + tolerance)
        return "déborde en largeur : " + std::to_string(layout.widest) + " px pour " +
               std::to_string(static_cast<int>(width)) + " (" + lines + " en " + std::to_string(pixel_size) + " px)";
    // Each backend places the block of lines a little differently in the
    // label's height, so what counts is whether the block fits at all.
    if (layout.ink_bottom - layout.ink_top > height + tolerance)
        return "déborde en hauteur : " + lines + " en " + std::to_string(pixel_size) + " px, " +
               std::to_string(static_cast<int>(std::lround(layout.ink_bottom - layout.ink_top))) + " px de haut pour " +
               std::to_string(static_cast<int>(height));
    return std::nullopt;
}

} // namespace pediachir
