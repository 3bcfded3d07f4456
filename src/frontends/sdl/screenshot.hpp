#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace pediachir {

// Saves what has been drawn (before it is presented) as a PNG; the reason
// when it cannot.
std::optional<std::string> save_screenshot(SDL_Renderer& renderer, const std::filesystem::path& file);

} // namespace pediachir
