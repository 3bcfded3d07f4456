/*
 * Lets wrap_words measure candidate lines through a callback that asks SDL_ttf for their pixel
 * width in the given font, then joins the resulting lines with newlines.
 */
#include "ttf_lines.hpp"

#include "engine/word_wrap.hpp"

namespace pediachir {

std::string lines_as_drawn(TTF_Font* font, const std::string& text, int wrap_width) {
    if (wrap_width <= 0) return text;
    const auto lines = wrap_words(text, static_cast<float>(wrap_width), [font](const std::string& line) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        return w;
    });
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\n") + lines[i];
    return joined;
}

} // namespace pediachir
