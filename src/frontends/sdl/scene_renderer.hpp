#pragma once

#include "engine/camera.hpp"
#include "engine/draw_list.hpp"
#include "sprite_textures.hpp"
#include "text_textures.hpp"

#include <vector>

namespace pediachir {

// Draws the game's draw list with an SDL renderer: the world letterboxed by
// the camera, black bars around it, every picture at its drawn pixel size.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& assets, RasterDiskCache kept_rasters, Log& log);

    // `motion` says whether the scene is animating: then a sprite at a size
    // not rasterised yet may be drawn scaled from another size.
    void draw(const std::vector<DrawCommand>& commands, const Camera& camera, Motion motion);

private:
    void draw_sprite(const DrawSprite& s, const Camera& camera, Motion motion);
    void draw_rect(const DrawRect& r, const Camera& camera);
    void draw_text(const DrawText& t, const Camera& camera);

    SDL_Renderer& renderer_;
    SpriteTextures sprites_;
    TextTextures texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SpriteTextures::Wanted> wanted_;
};

} // namespace pediachir
