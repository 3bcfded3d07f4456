#pragma once

#include "camera.hpp"
#include "types.hpp"

#include <string>

namespace pediachir {

// The topmost collider under a point: its object's tag and name, and the hit point.
struct PickHit {
    ObjectId object{no_object};
    std::string tag;
    std::string name;
    WorldPoint point;
};

} // namespace pediachir
