#pragma once

#include "types.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pediachir {

// Draws a sprite, loaded by resource path, at a drawn size centred on its object.
struct SpriteDisplay {
    std::string sprite;  // resource path, e.g. "LogoSon/SoundOn"; empty draws nothing
    Size size;
    Colour colour{colours::white};
};

enum class TextAlign { Left, Centre, Right };

// A text label, wrapped inside its object's rectangle.
struct TextLabel {
    std::string text;
    float font_size{24};
    Colour colour{0.149f, 0.275f, 0.325f, 1};  // the game's navy
    TextAlign align{TextAlign::Centre};
    bool bold{false};
};

// A flat rounded rectangle, for panels and frames drawn without a picture.
struct Shape {
    Colour fill{colours::white};
    float corner_radius{0};
    Colour outline{0, 0, 0, 0};
    float outline_width{0};
};

struct ButtonBinding {
    std::string component_class;
    std::string operation;
    std::optional<std::variant<bool, int, std::string>> argument;

    [[nodiscard]] std::string describe() const { return component_class + "." + operation; }
};

// A button fires its binding when released over itself after a press on it,
// while interactable. Its drawing is tinted by image colour × state colour.
struct Button {
    bool interactable{true};
    ColourSet colours;
    Colour image_colour{colours::white};
    std::optional<ButtonBinding> on_click;
    // Where it takes presses, centred on it, when that is larger than its
    // drawing: room for a finger on a small phone. It is no collider: a
    // pointer pick never finds a button there.
    std::optional<Size> reach;
};

struct RectCollider {
    Size size;
    float offset_x{}, offset_y{};
};
struct CircleCollider {
    float radius{};
    float offset_x{}, offset_y{};
};
struct PolygonCollider {
    std::vector<std::pair<float, float>> points;  // relative to the object
};
using Collider = std::variant<RectCollider, CircleCollider, PolygonCollider>;

// The audio source of a scene: one-shots at its volume.
struct AudioSource {
    float volume{1};
};

} // namespace pediachir
