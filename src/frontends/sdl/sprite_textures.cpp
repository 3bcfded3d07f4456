#include "sprite_textures.hpp"

#include <SDL_image.h>

#include <fstream>
#include <sstream>

namespace pediachir {

namespace {
// A tenth of a second at sixty frames a second: a size held that long is where
// a scale animation stopped, or a size that it comes back to.
constexpr std::uint64_t settle_frames = 6;
// A third of a second: a sprite off screen for longer costs one rasterisation.
constexpr std::uint64_t keep_unused_frames = 20;
} // namespace

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::filesystem::path sprites_folder, Log& log)
    : renderer_(renderer), folder_(std::move(sprites_folder)), log_(log), textures_(settle_frames, keep_unused_frames) {}

const SpriteTextures::Source* SpriteTextures::source(const std::string& sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Source> found;
    std::error_code error;
    if (const auto svg = folder_ / (sprite + ".svg"); std::filesystem::is_regular_file(svg, error)) {
        std::ifstream in(svg, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in) found = Source{svg, SpriteFormat::Svg, text.str()};
        else log_.write("image : lecture impossible de " + svg.string());
    } else if (const auto png = folder_ / (sprite + ".png"); std::filesystem::is_regular_file(png, error)) {
        found = Source{png, SpriteFormat::Png, {}};
    } else {
        log_.write("image : sprite « " + sprite + " » introuvable (ni " + svg.string() + " ni .png)");
    }
    const auto& kept = sources_.emplace(sprite, std::move(found)).first->second;
    return kept ? &*kept : nullptr;
}

SurfaceHandle SpriteTextures::rasterise(const Source& s, int w, int h) {
    if (s.format == SpriteFormat::Png) return SurfaceHandle(IMG_Load(s.file.string().c_str()));
    SDL_RWops* rw = SDL_RWFromConstMem(s.svg_text.data(), static_cast<int>(s.svg_text.size()));
    SurfaceHandle out(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return out;
}

SDL_Texture* SpriteTextures::get(const std::string& sprite, int pixel_width, int pixel_height, Motion motion) {
    const Source* s = source(sprite);
    if (!s) return nullptr;
    SpriteKey key = sprite_key(s->file.string(), s->format, pixel_width, pixel_height);
    if (TextureHandle* t = textures_.find(key, motion)) return t->get();
    SurfaceHandle surface = rasterise(*s, pixel_width, pixel_height);
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(&renderer_, surface.get()) : nullptr);
    if (!texture) {
        log_.write("image : « " + s->file.string() + " » illisible (" + SDL_GetError() + ")");
        sources_[sprite] = std::nullopt;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return textures_.insert(std::move(key), std::move(texture)).get();
}

} // namespace pediachir
