#pragma once

#include "camera.hpp"
#include "types.hpp"

#include <string>
#include <vector>

namespace pediachir {

class Scene;
class SceneObject;

// A rectangle of the world, edges included.
struct WorldBox {
    float left{}, bottom{}, right{}, top{};
    [[nodiscard]] WorldPoint centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

// The places of a picture answered by a place, as a keyboard player hears
// them. A zone under the picture that carries a label is a place of its own,
// shaped by its collider, so that the name heard there is the name of what a
// press is judged by; it stands over the regions drawn along the figure's
// outline, which name the rest. Where neither lies, the picture's outside
// ("hors de la silhouette") is said, if it has one.

// Which objects of a picture count: those shown now, as the game plays, or
// all that its scene file writes, shown or not, as the content check reads it.
enum class AimObjects { Shown, All };

// The topmost collider of the picture's own objects under a point, as a press
// finds it there; null when none.
const SceneObject* aim_zone_at(const Scene& scene, const SceneObject& area, WorldPoint at,
                               AimObjects which = AimObjects::Shown);
// The name of the place where a point lies; empty outside every place.
std::string aim_place_at(const Scene& scene, const SceneObject& area, WorldPoint at,
                         AimObjects which = AimObjects::Shown);

// One place as the jumps from place to place visit it: its name and a point
// of it near its middle, where the crosshair goes.
struct AimPlace {
    std::string label;
    WorldPoint point;
};

// The places found over a box of the picture, one per name, in reading order
// (from the top, then from the left), looked for every `step` units.
std::vector<AimPlace> aim_places(const Scene& scene, const SceneObject& area, const WorldBox& box, float step);

} // namespace pediachir
