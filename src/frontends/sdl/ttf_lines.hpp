#pragma once

#include <SDL_ttf.h>

#include <string>

namespace pediachir {

// The text with its lines broken as the desktop draws it in a label this many
// pixels wide (`wrap_words`, measured by SDL_ttf); unbroken for no width.
std::string lines_as_drawn(TTF_Font* font, const std::string& text, int wrap_width);

} // namespace pediachir
