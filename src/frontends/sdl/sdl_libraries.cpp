#include "sdl_libraries.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace pediachir {

SdlLibraries::SdlLibraries() {
    // A touch is handled as itself; SDL's mouse copy of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL ne démarre pas : ") + SDL_GetError());
    if (TTF_Init() != 0) {
        const std::string why = TTF_GetError();
        SDL_Quit();
        throw std::runtime_error("SDL_ttf ne démarre pas : " + why);
    }
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

} // namespace pediachir
