/*
 * Holds the plain value types that widgets.hpp builds on: positions, sizes, button colours and
 * object ids. They own nothing and tie no field to another, so they can be copied and
 * brace-initialised freely. Equality compares the floats exactly, with no tolerance.
 */
#pragma once

#include <array>
#include <cstdint>

namespace pediachir {

// A point of the 2D scene in scene units: x to the right, y upwards.
struct Position {
    float x{}, y{}, z{};
    friend bool operator==(const Position&, const Position&) = default;
    friend Position operator+(Position a, Position b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Position operator-(Position a, Position b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

struct Size {
    float w{}, h{};
    friend bool operator==(const Size&, const Size&) = default;
};

struct Colour {
    float r{1}, g{1}, b{1}, a{1};
    friend bool operator==(const Colour&, const Colour&) = default;
    // Multiplies channel by channel, alpha included: white leaves the other colour as it is, and
    // two alphas of 0.5 give 0.25.
    friend Colour operator*(Colour p, Colour q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
};

namespace colours {
inline constexpr Colour white{1, 1, 1, 1};
inline constexpr Colour yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Colour green{0, 1, 0, 1};
inline constexpr Colour cyan{0, 1, 1, 1};
inline constexpr Colour magenta{1, 0, 1, 1};
inline constexpr Colour zero{0, 0, 0, 0};
} // namespace colours

// A button's colours for its states, as the widgets apply them.
struct ColourSet {
    Colour normal{colours::white};
    Colour highlighted{0.96f, 0.96f, 0.96f, 1};
    Colour pressed{0.78f, 0.78f, 0.78f, 1};
    Colour selected{0.96f, 0.96f, 0.96f, 1};
    Colour disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier{1};
    float fade_duration{0.1f};
    friend bool operator==(const ColourSet&, const ColourSet&) = default;

    static ColourSet all_zero() {
        // The values follow the order of the members, so moving a field above means moving its
        // value here.
        return {colours::zero, colours::zero, colours::zero, colours::zero, colours::zero, 0, 0};
    }
};

using ObjectId = std::uint32_t;
// Zero is kept for "no object", so a zero-initialised ObjectId names nothing.
inline constexpr ObjectId no_object = 0;

} // namespace pediachir
