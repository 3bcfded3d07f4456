/*
 * Works out the press area of a figure zone as a centre and a size, starting from the object's own
 * rectangle and refining it by collider shape.
 */
#include "zone_extent.hpp"

#include <algorithm>
#include <variant>

namespace pediachir {

ZoneExtent zone_extent(const Scene& scene, const SceneObject& zone) {
    ZoneExtent e{scene.world_position(zone), zone.size};
    if (!zone.collider) return e;
    if (const auto* c = std::get_if<CircleCollider>(&*zone.collider)) {
        e.centre.x += c->offset_x, e.centre.y += c->offset_y;
        e.size = {2 * c->radius, 2 * c->radius};
    } else if (const auto* r = std::get_if<RectCollider>(&*zone.collider)) {
        e.centre.x += r->offset_x, e.centre.y += r->offset_y;
        // A width of zero or less keeps the object's own size, though the offset still applies.
        if (r->size.w > 0) e.size = r->size;
    } else if (const auto* p = std::get_if<PolygonCollider>(&*zone.collider); p && !p->points.empty()) {
        auto [left, bottom] = p->points.front();
        auto [right, top] = p->points.front();
        for (const auto& [x, y] : p->points)
            left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        // Outline (0,0), (4,0), (4,2) moves the centre by (2,1) and gives size 4 by 2.
        e.centre.x += (left + right) / 2, e.centre.y += (bottom + top) / 2;
        e.size = {right - left, top - bottom};
    }
    return e;
}

} // namespace pediachir
