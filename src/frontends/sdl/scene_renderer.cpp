/*
 * Turns a frame's draw commands into SDL calls in list order, so a later command covers an earlier
 * one. A first pass gives the sprite store every picture and pixel size the frame needs; then the
 * screen is cleared, drawing is clipped to the world's rectangle, and each command goes to the
 * function for its type. Positions pass through the camera and sizes are multiplied by its scale.
 * The vertex and index buffers are scratch space that draw_rect refills for each rectangle.
 */
#include "scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pediachir {

namespace {

// Clamping comes before the cast, so 1.2 gives 255 instead of wrapping round. 0.5 gives 127.5,
// rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color sdl_colour(const Colour& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
// Never less than one pixel, so a tiny sprite or font still has a size that can be rasterised.
int pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// The tint stays on the texture after the copy, so it has to be set again before each draw.
void tint(SDL_Texture* t, const Colour& c) {
    SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(t, channel(c.a));
}

// The outline of a rounded rectangle, clockwise from the top-left corner,
// with the same number of points whatever the radius, so that two outlines
// (outer and inner edge of a border) pair up point by point.
constexpr int points_per_corner = 8;
// The radius stops at half the shorter side: 30 asked of a 100 × 40 rectangle becomes 20. Each
// corner's eight points include both ends of its quarter turn, hence the division by seven, and
// the whole outline has 32. With radius 0 the eight points of a corner coincide, which keeps the
// count.
void rounded_outline(std::vector<SDL_FPoint>& out, SDL_FRect r, float radius) {
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
    const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius}};
    out.clear();
    for (int corner = 0; corner < 4; ++corner) {
        const double start = std::numbers::pi * (1 + 0.5 * corner);  // left, top, right, bottom (screen y down)
        for (int i = 0; i < points_per_corner; ++i) {
            const double a = start + std::numbers::pi / 2 * i / (points_per_corner - 1);
            out.push_back({centres[corner].x + radius * static_cast<float>(std::cos(a)),
                           centres[corner].y + radius * static_cast<float>(std::sin(a))});
        }
    }
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& assets, RasterDiskCache kept_rasters, Log& log)
    : renderer_(renderer), sprites_(renderer, assets / "sprites", std::move(kept_rasters), log),
      texts_(renderer, assets / "fonts", log) {}

void SceneRenderer::draw(const std::vector<DrawCommand>& commands, const Camera& camera, Motion motion) {
    // These sizes must be computed just as draw_sprite computes them; otherwise the rasters
    // prepared here would not be the ones it asks for.
    wanted_.clear();
    for (const auto& command : commands)
        if (const auto* s = std::get_if<DrawSprite>(&command))
            wanted_.push_back({s->sprite, pixels(s->w * camera.scale()), pixels(s->h * camera.scale())});
    sprites_.rasterise_ahead(wanted_, motion);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    // This black is what remains in the letterbox bars, as the clip set below keeps the commands
    // out of them.
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
    // Nothing of the world shows in the letterbox bars.
    const SDL_Rect world{static_cast<int>(std::lround(camera.offset_x())), static_cast<int>(std::lround(camera.offset_y())),
                         pixels(Camera::view_width * camera.scale()), pixels(Camera::view_height * camera.scale())};
    SDL_RenderSetClipRect(&renderer_, &world);
    // Geometry without a texture blends by the renderer's draw mode, so translucent fills and
    // borders in draw_rect depend on this.
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& command : commands)
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // The last branch takes whatever is neither sprite nor rectangle, so a new command
                // type needs its own branch before it.
                if constexpr (std::is_same_v<T, DrawSprite>) draw_sprite(c, camera, motion);
                else if constexpr (std::is_same_v<T, DrawRect>) draw_rect(c, camera);
                else draw_text(c, camera);
            },
            command);
    // Both stores end their frame only after the last command, since the draws above still ask
    // them for pictures.
    sprites_.end_frame();
    texts_.end_frame();
}

void SceneRenderer::draw_sprite(const DrawSprite& s, const Camera& camera, Motion motion) {
    const float k = camera.scale();
    const int w = pixels(s.w * k), h = pixels(s.h * k);
    const SpriteTextures::Picture* picture = sprites_.get(s.sprite, w, h, motion);
    // A sprite without a picture is skipped and the rest of the frame is still drawn.
    if (!picture) return;
    SDL_Texture* texture = picture->texture.get();
    const ScreenPoint centre = camera.world_to_screen({s.x, s.y});
    // Pixel-aligned at the drawn size, so an SVG rasterised at it is copied one to one.
    const SDL_FRect to{std::round(centre.x - static_cast<float>(w) / 2), std::round(centre.y - static_cast<float>(h) / 2),
                       static_cast<float>(w), static_cast<float>(h)};
    tint(texture, s.tint);
    // Copied as it is where it covers all beneath it: not faded, not turned
    // (a turned picture leaves corners to blend).
    const bool covers = picture->opaque && channel(s.tint.a) == 255 && s.rotation == 0;
    // Set on every draw because the same texture may cover in one command and be faded or turned
    // in the next.
    SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The world turns counter-clockwise with y up; the screen's y runs down.
    SDL_RenderCopyExF(&renderer_, texture, nullptr, &to, -s.rotation, nullptr, SDL_FLIP_NONE);
}

void SceneRenderer::draw_rect(const DrawRect& r, const Camera& camera) {
    const float k = camera.scale();
    const ScreenPoint centre = camera.world_to_screen({r.x, r.y});
    const SDL_FRect outer{centre.x - r.w * k / 2, centre.y - r.h * k / 2, r.w * k, r.h * k};
    // A border can at most meet itself in the middle: 15 pixels on a 40 × 20 rectangle becomes 10,
    // leaving an inner height of 0.
    const float border = std::clamp(r.shape.outline_width * k, 0.f, std::min(outer.w, outer.h) / 2);
    const bool has_border = border > 0 && r.shape.outline.a > 0;
    // Without a visible border the fill takes the whole rectangle.
    const SDL_FRect inner = has_border ? SDL_FRect{outer.x + border, outer.y + border, outer.w - 2 * border, outer.h - 2 * border} : outer;
    const float radius = r.shape.corner_radius * k;

    std::vector<SDL_FPoint> outside, inside;
    // Taking the border off the radius gives both arcs the same centre, so the border keeps its
    // width round the corner: radius 12 with border 4 leaves 8 inside. A border wider than the
    // radius gives square inner corners.
    rounded_outline(inside, inner, std::max(radius - (has_border ? border : 0.f), 0.f));
    const int n = static_cast<int>(inside.size());
    vertices_.clear();
    indices_.clear();
    if (r.shape.fill.a > 0) {
        // A fan from the centre fills the inside.
        const SDL_Color fill = sdl_colour(r.shape.fill);
        vertices_.push_back({{inner.x + inner.w / 2, inner.y + inner.h / 2}, fill, {0, 0}});
        for (const auto& p : inside) vertices_.push_back({p, fill, {0, 0}});
        // Index 0 is the centre and the outline starts at 1. The modulo closes the fan: with 32
        // points the last triangle is 0, 32, 1.
        for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    if (has_border) {
        // A strip between the outer and inner outlines draws the border.
        rounded_outline(outside, outer, radius);
        const SDL_Color line = sdl_colour(r.shape.outline);
        // The strip's indices start after the fan's vertices: at 33 when there is a fill, at 0
        // when there is none.
        const int base = static_cast<int>(vertices_.size());
        for (int i = 0; i < n; ++i) {
            vertices_.push_back({outside[i], line, {0, 0}});
            vertices_.push_back({inside[i], line, {0, 0}});
        }
        for (int i = 0; i < n; ++i) {
            // Outer points sit at even offsets from base and inner ones at odd, so a and b are
            // neighbouring outer points and each step makes two triangles. At i = 31, b wraps to
            // base and closes the ring.
            const int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
            indices_.insert(indices_.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    }
    // With neither fill nor border visible there are no indices and nothing is sent.
    if (!indices_.empty())
        SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
}

void SceneRenderer::draw_text(const DrawText& t, const Camera& camera) {
    const float k = camera.scale();
    const int wrap = static_cast<int>(std::lround(t.w * k));
    // A negative label width becomes a wrap width of 0.
    const TextPicture picture = texts_.get(t.text, pixels(t.font_size * k), std::max(wrap, 0), t.bold, t.align);
    if (!picture.texture) return;
    const ScreenPoint centre = camera.world_to_screen({t.x, t.y});
    const float left = centre.x - t.w * k / 2;
    // The picture may be narrower than its label, so alignment moves it within the label. For a
    // label 200 wide centred at 300 and a picture 120 wide, x is 240 centred, 200 on the left and
    // 280 on the right.
    float x = centre.x - static_cast<float>(picture.width) / 2;
    if (t.align == TextAlign::Left) x = left;
    else if (t.align == TextAlign::Right) x = left + t.w * k - static_cast<float>(picture.width);
    // Lines sit in the middle of the label's height.
    const SDL_FRect to{std::round(x), std::round(centre.y - static_cast<float>(picture.height) / 2),
                       static_cast<float>(picture.width), static_cast<float>(picture.height)};
    // The colour is not part of what get is asked for, so the same text in two colours may share a
    // texture and is tinted just before each copy.
    tint(picture.texture, t.colour);
    SDL_RenderCopyF(&renderer_, picture.texture, nullptr, &to);
}

} // namespace pediachir
