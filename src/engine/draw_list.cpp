/*
 * Turns the scene's shown objects into a flat list of drawing commands, and such a list into one
 * number that tells whether the picture changed. build_draw_list reads the game without keeping
 * anything between calls. fingerprint works on the finished list alone, so poses and button states
 * count only through the values they left in the commands.
 */
#include "draw_list.hpp"

#include "game.hpp"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace pediachir {

namespace {

// The colour a button's state gives it, as its colour set says.
Colour state_colour(const Game& game, const SceneObject& o) {
    // Needs an object with a button. Disabled wins over pressed, and pressed over hovered.
    const Button& b = *o.button;
    Colour c = b.colours.normal;
    if (!b.interactable) {
        c = b.colours.disabled;
    } else if (game.pressed_button() == o.id()) {
        c = b.colours.pressed;
    } else if (game.hovered_button() == o.id()) {
        c = b.colours.highlighted;
    }
    // The multiplier can push a channel past full, so each is capped: 0.8 x 1.5 = 1.2 becomes 1.
    const float m = b.colours.multiplier;
    return {std::fmin(c.r * m, 1.f), std::fmin(c.g * m, 1.f), std::fmin(c.b * m, 1.f), std::fmin(c.a * m, 1.f)};
}

// FNV-1a over the values' bytes: a float goes by its bit pattern, so that
// any change of a box or a colour, however small, changes the digest.
class Digest {
public:
    void add(std::uint64_t bits) {
        // Shifts take the lowest byte first whatever the machine's byte order, so equal values
        // give equal digests everywhere.
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(bits >> (8 * i)));
    }
    void add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(static_cast<std::uint64_t>(bits));
    }
    void add(const Colour& c) {
        for (float v : {c.r, c.g, c.b, c.a}) add(v);
    }
    void add(const std::string& text) {
        // The length goes first, so that "ab" then "c" does not feed the same bytes as "a" then
        // "bc".
        add(static_cast<std::uint64_t>(text.size()));
        for (char c : text) byte(static_cast<unsigned char>(c));
    }
    [[nodiscard]] std::uint64_t value() const { return value_; }

private:
    void byte(unsigned char b) { value_ = (value_ ^ b) * 0x100000001b3ULL; }
    std::uint64_t value_{0xcbf29ce484222325ULL};
};

} // namespace

DrawListFingerprint fingerprint(const std::vector<DrawCommand>& commands) {
    Digest d;
    for (const DrawCommand& command : commands) {
        // The kind goes in first, so a rectangle and a text with the same box start differently. A
        // member added to a command type must be added below too, or a change to it alone would
        // not alter the digest.
        d.add(static_cast<std::uint64_t>(command.index()));
        std::visit(
            [&d](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                for (float v : {c.x, c.y, c.w, c.h}) d.add(v);
                if constexpr (std::is_same_v<T, DrawSprite>) {
                    d.add(c.sprite);
                    d.add(c.rotation);
                    d.add(c.tint);
                } else if constexpr (std::is_same_v<T, DrawRect>) {
                    d.add(c.shape.fill);
                    d.add(c.shape.corner_radius);
                    d.add(c.shape.outline);
                    d.add(c.shape.outline_width);
                } else {
                    d.add(c.text);
                    d.add(c.font_size);
                    d.add(c.colour);
                    d.add(static_cast<std::uint64_t>(c.align));
                    d.add(static_cast<std::uint64_t>(c.bold));
                }
            },
            command);
    }
    return d.value();
}

std::vector<DrawCommand> build_draw_list(const Game& game) {
    std::vector<DrawCommand> out;
    const Scene& scene = game.scene();
    scene.walk_shown([&](SceneObject& o) {
        Position at = scene.world_position(o);
        float sx = 1, sy = 1, rotation = 0;
        // An animated pose carries down to the descendants.
        for (const SceneObject* p = &o; p; p = scene.get(p->parent)) {
            // The walk starts at the object itself and ends at its root. Offsets and rotations add
            // up while scales multiply: a child at 0.5 under a parent at 2 is drawn at 1.
            at = at + p->pose.offset;
            sx *= p->pose.scale_x;
            sy *= p->pose.scale_y;
            rotation += p->pose.rotation;
        }
        // Shape, then picture, then text: the order of pushing puts an object's text over its own
        // background.
        if (o.shape) out.push_back(DrawRect{at.x, at.y, o.size.w * sx, o.size.h * sy, *o.shape});
        if (o.sprite && !o.sprite->sprite.empty()) {
            Colour tint = o.sprite->colour;
            // When a button has both a picture and a shape, only the picture takes the tint.
            if (o.button) tint = tint * o.button->image_colour * state_colour(game, o);
            out.push_back(DrawSprite{o.sprite->sprite, at.x, at.y, o.sprite->size.w * std::fabs(sx),
                                     o.sprite->size.h * std::fabs(sy), rotation, tint});
        } else if (o.button && o.shape) {
            // A button drawn as a shape takes its tint on the fill.
            auto& rect = std::get<DrawRect>(out.back());
            // back() is this object's own rectangle: the shape was pushed above, and this branch
            // runs only when no picture followed it.
            rect.shape.fill = rect.shape.fill * o.button->image_colour * state_colour(game, o);
        }
        if (o.text && !o.text->text.empty())
            out.push_back(DrawText{o.text->text, at.x, at.y, o.size.w * sx, o.size.h * sy, o.text->font_size * sy,
                                   o.text->colour, o.text->align, o.text->bold});
    });
    return out;
}

} // namespace pediachir
