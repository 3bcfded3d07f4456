/*
 * Reads the renderer's current pixels into a 32-bit surface of its output size and saves that as a
 * PNG; nullopt means success, while a string carries the SDL or SDL_image error of the failed
 * step.
 */
#include "screenshot.hpp"

#include "sdl_handles.hpp"

#include <SDL_image.h>

namespace pediachir {

std::optional<std::string> save_screenshot(SDL_Renderer& renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0) return SDL_GetError();
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return SDL_GetError();
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0)
        return SDL_GetError();
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) return IMG_GetError();
    return std::nullopt;
}

} // namespace pediachir
