#pragma once

#include "engine/log.hpp"
#include "sdl_handles.hpp"

#include <optional>
#include <string>
#include <variant>

namespace pediachir {

// The renderer for the window: the one asked for by its SDL name
// (`--renderer opengl`, `opengles2`, `software`), else OpenGL where a real
// graphics card draws it, SDL's software renderer where there is no card,
// where OpenGL itself draws on the processor (llvmpipe, softpipe) or is missing. The choice is said on
// the debug log. What goes wrong is one line: an unknown name (with those
// there are), a renderer that does not start.
std::variant<RendererHandle, std::string> choose_renderer(SDL_Window& window, const std::optional<std::string>& asked,
                                                          Log& log);

} // namespace pediachir
