#pragma once

#include "engine/log.hpp"
#include "engine/widgets.hpp"
#include "render_cache.hpp"
#include "sdl_handles.hpp"

#include <filesystem>
#include <string>
#include <utility>

namespace pediachir {

struct TextPicture {
    SDL_Texture* texture{nullptr};
    int width{0}, height{0};
};

// Labels rendered with SDL_ttf in the game's font, wrapped to a width and
// aligned line by line; white, to be tinted when drawn.
class TextTextures {
public:
    // Checks that both font files open; throws std::runtime_error naming the file.
    TextTextures(SDL_Renderer& renderer, std::filesystem::path fonts_folder, Log& log);

    TextPicture get(const std::string& text, int pixel_size, int wrap_width, bool bold, TextAlign align);
    void end_frame() {
        pictures_.end_frame();
        fonts_.end_frame();
    }

private:
    TTF_Font* font(int pixel_size, bool bold);
    [[nodiscard]] std::filesystem::path font_file(bool bold) const;

    struct Rendered {
        TextureHandle texture;
        int width{0}, height{0};
    };
    SDL_Renderer& renderer_;
    std::filesystem::path folder_;
    Log& log_;
    RenderCache<TextKey, Rendered> pictures_;
    RenderCache<std::pair<int, bool>, FontHandle> fonts_;
};

} // namespace pediachir
