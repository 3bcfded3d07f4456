#include "draw_list.hpp"

#include "game.hpp"

#include <cmath>

namespace pediachir {

namespace {

// The colour a button's state gives it, as its colour set says.
Colour state_colour(const Game& game, const SceneObject& o) {
    const Button& b = *o.button;
    Colour c = b.colours.normal;
    if (!b.interactable) {
        c = b.colours.disabled;
    } else if (game.pressed_button() == o.id()) {
        c = b.colours.pressed;
    } else if (game.hovered_button() == o.id()) {
        c = b.colours.highlighted;
    }
    const float m = b.colours.multiplier;
    return {std::fmin(c.r * m, 1.f), std::fmin(c.g * m, 1.f), std::fmin(c.b * m, 1.f), std::fmin(c.a * m, 1.f)};
}

} // namespace

std::vector<DrawCommand> build_draw_list(const Game& game) {
    std::vector<DrawCommand> out;
    const Scene& scene = game.scene();
    scene.walk_shown([&](SceneObject& o) {
        Position at = scene.world_position(o);
        float sx = 1, sy = 1, rotation = 0;
        // An animated pose carries down to the descendants.
        for (const SceneObject* p = &o; p; p = scene.get(p->parent)) {
            at = at + p->pose.offset;
            sx *= p->pose.scale_x;
            sy *= p->pose.scale_y;
            rotation += p->pose.rotation;
        }
        if (o.shape) out.push_back(DrawRect{at.x, at.y, o.size.w * sx, o.size.h * sy, *o.shape});
        if (o.sprite && !o.sprite->sprite.empty()) {
            Colour tint = o.sprite->colour;
            if (o.button) tint = tint * o.button->image_colour * state_colour(game, o);
            out.push_back(DrawSprite{o.sprite->sprite, at.x, at.y, o.sprite->size.w * std::fabs(sx),
                                     o.sprite->size.h * std::fabs(sy), rotation, tint});
        } else if (o.button && o.shape) {
            // A button drawn as a shape takes its tint on the fill.
            auto& rect = std::get<DrawRect>(out.back());
            rect.shape.fill = rect.shape.fill * o.button->image_colour * state_colour(game, o);
        }
        if (o.text && !o.text->text.empty())
            out.push_back(DrawText{o.text->text, at.x, at.y, o.size.w * sx, o.size.h * sy, o.text->font_size * sy,
                                   o.text->colour, o.text->align, o.text->bold});
    });
    return out;
}

} // namespace pediachir
