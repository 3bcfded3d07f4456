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
    // The game's Andika in `fonts_folder`; where it is missing or broken, the
    // system's Andika (Debian's fonts-sil-andika), else DejaVu Sans
    // (fonts-dejavu-core), with one line in the log. Throws
    // std::runtime_error naming the game's file when no font opens.
    TextTextures(SDL_Renderer& renderer, const std::filesystem::path& fonts_folder, Log& log);

    TextPicture get(const std::string& text, int pixel_size, int wrap_width, bool bold, TextAlign align);
    void end_frame() {
        pictures_.end_frame();
        fonts_.end_frame();
    }

private:
    TTF_Font* font(int pixel_size, bool bold);
    [[nodiscard]] const std::filesystem::path& font_file(bool bold) const { return bold ? bold_ : regular_; }

    struct Rendered {
        TextureHandle texture;
        int width{0}, height{0};
    };
    SDL_Renderer& renderer_;
    std::filesystem::path regular_, bold_;
    Log& log_;
    RenderCache<TextKey, Rendered> pictures_;
    RenderCache<std::pair<int, bool>, FontHandle> fonts_;
};

} // namespace pediachir
