#pragma once

#include "engine/log.hpp"
#include "raster_cache.hpp"
#include "raster_disk_cache.hpp"
#include "sdl_handles.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pediachir {

// Sprite pictures by resource path ("Ui/Bouton" is sprites/Ui/Bouton.svg or
// .png): SVGs rasterised at the size they are drawn, PNGs loaded once.
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer& renderer, std::filesystem::path sprites_folder, RasterDiskCache kept, Log& log);

    // A picture as a texture, and whether it covers all it is drawn over: an
    // opaque one is copied without blending, which costs the software
    // renderer most of a full-window background each frame.
    struct Picture {
        TextureHandle texture;
        bool opaque{false};
    };
    // Null when the sprite has no readable file (said once per sprite). While
    // something animates, the texture may be one of another size, to be drawn
    // scaled (see RasterCache).
    const Picture* get(const std::string& sprite, int pixel_width, int pixel_height, Motion motion);
    // The sprites of the frame about to be drawn: those that it will
    // rasterise are rasterised now, side by side on worker threads (a scene's
    // first frame has a dozen SVGs or more).
    struct Wanted {
        std::string sprite;
        int width{0}, height{0};
    };
    void rasterise_ahead(const std::vector<Wanted>& wanted, Motion motion);
    void end_frame() {
        textures_.end_frame();
        ahead_.clear();
    }

private:
    struct Source {
        std::filesystem::path file;
        SpriteFormat format;
        std::string svg_text;  // read once, rasterised at every size asked for
    };
    const Source* source(const std::string& sprite);
    SurfaceHandle rasterise(const Source& s, int w, int h);

    SDL_Renderer& renderer_;
    std::filesystem::path folder_;
    RasterDiskCache kept_;  // the big rasters of earlier runs
    Log& log_;
    std::map<std::string, std::optional<Source>> sources_;
    RasterCache<Picture> textures_;
    std::map<SpriteKey, SurfaceHandle> ahead_;  // rasterised by `rasterise_ahead` for this frame
};

} // namespace pediachir
