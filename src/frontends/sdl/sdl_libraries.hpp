#pragma once

#include <stdexcept>

namespace pediachir {

// SDL's video and events, SDL_image and SDL_ttf, for the life of the game.
// Audio opens separately (see SoundPlayer). Throws std::runtime_error.
class SdlLibraries {
public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

} // namespace pediachir
