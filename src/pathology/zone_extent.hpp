#pragma once

#include "engine/scene.hpp"

namespace pediachir {

// Where a zone of the figure takes presses, in world units: the centre and
// size of its circle, of its rectangle, or of the box around its outline.
struct ZoneExtent {
    Position centre;
    Size size;
};

ZoneExtent zone_extent(const Scene& scene, const SceneObject& zone);

} // namespace pediachir
