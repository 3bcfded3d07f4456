/*
 * Tests whether a point lies in a collider, by picking the shape the variant holds and moving it
 * to the object's position.
 */
#include "collider_contains.hpp"

#include <cmath>

namespace pediachir {

bool rect_contains(WorldPoint centre, Size s, WorldPoint p) {
    return std::abs(p.x - centre.x) <= s.w / 2 && std::abs(p.y - centre.y) <= s.h / 2;
}

bool outline_contains(const std::vector<std::pair<float, float>>& pts, WorldPoint at, WorldPoint p) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too. An empty
    // outline skips the loop and holds nothing.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const float xi = at.x + pts[i].first, yi = at.y + pts[i].second;
        const float xj = at.x + pts[j].first, yj = at.y + pts[j].second;
        // Only an edge with ends on either side of p.y passes the first test, so the division
        // never meets a horizontal edge's zero height.
        if ((yi > p.y) != (yj > p.y) && p.x < (xj - xi) * (p.y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool collider_contains(const Collider& collider, WorldPoint at, WorldPoint p) {
    if (auto* r = std::get_if<RectCollider>(&collider))
        return rect_contains({at.x + r->offset_x, at.y + r->offset_y}, r->size, p);
    if (auto* c = std::get_if<CircleCollider>(&collider)) {
        const float dx = p.x - (at.x + c->offset_x), dy = p.y - (at.y + c->offset_y);
        return dx * dx + dy * dy <= c->radius * c->radius;
    }
    return outline_contains(std::get<PolygonCollider>(collider).points, at, p);
}

} // namespace pediachir
