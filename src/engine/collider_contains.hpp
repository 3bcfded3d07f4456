#pragma once

#include "camera.hpp"
#include "types.hpp"
#include "widgets.hpp"

namespace pediachir {

// Whether a rectangle of this centre and size holds a point, edges included.
bool rect_contains(WorldPoint centre, Size size, WorldPoint p);
// Whether a collider of an object standing at `at` holds a point: the one test
// of a press, also used to say where the crosshair stands, so the two agree.
bool collider_contains(const Collider& collider, WorldPoint at, WorldPoint p);
// Whether an outline placed at `at` holds a point (even-odd rule).
bool outline_contains(const std::vector<std::pair<float, float>>& outline, WorldPoint at, WorldPoint p);

} // namespace pediachir
