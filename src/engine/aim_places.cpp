#include "aim_places.hpp"

#include "collider_contains.hpp"
#include "scene.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace pediachir {

const SceneObject* aim_zone_at(const Scene& scene, const SceneObject& area, WorldPoint at, AimObjects which) {
    const SceneObject* top = nullptr;
    scene.walk_subtree(*scene.get(area.id()), [&](SceneObject& o) {
        if (&o == &area || !o.collider || (which == AimObjects::Shown && !scene.shown(o))) return;
        const Position w = scene.world_position(o);
        if (collider_contains(*o.collider, {w.x, w.y}, at)) top = &o;
    });
    return top;
}

std::string aim_place_at(const Scene& scene, const SceneObject& area, WorldPoint at, AimObjects which) {
    if (!area.access.aim) return "";
    // A zone that names itself is the place where it is pressed.
    if (const SceneObject* zone = aim_zone_at(scene, area, at, which); zone && !zone->access.label.empty())
        return zone->access.label;
    const Position origin = scene.world_position(area);
    for (const auto& region : area.access.aim->regions)
        if (outline_contains(region.outline, {origin.x, origin.y}, at)) return region.label;
    return "";
}

std::vector<AimPlace> aim_places(const Scene& scene, const SceneObject& area, const WorldBox& box, float step) {
    struct Seen {
        std::vector<WorldPoint> points;
        double sum_x{}, sum_y{};
        float top{};
    };
    std::map<std::string, Seen> seen;
    for (float y = box.top; y >= box.bottom; y -= step)
        for (float x = box.left; x <= box.right; x += step) {
            const std::string label = aim_place_at(scene, area, {x, y});
            if (label.empty()) continue;
            Seen& s = seen[label];
            if (s.points.empty()) s.top = y;  // the walk goes down: the first point found is the highest
            s.points.push_back({x, y});
            s.sum_x += x, s.sum_y += y;
        }
    struct Found {
        AimPlace place;
        float top;
    };
    std::vector<Found> found;
    for (const auto& [label, s] : seen) {
        // The point of the place nearest its centre of mass: a place bent
        // round a zone may not hold its own centre.
        const WorldPoint mean{static_cast<float>(s.sum_x / s.points.size()), static_cast<float>(s.sum_y / s.points.size())};
        const auto nearest = std::min_element(s.points.begin(), s.points.end(), [&](WorldPoint a, WorldPoint b) {
            return std::hypot(a.x - mean.x, a.y - mean.y) < std::hypot(b.x - mean.x, b.y - mean.y);
        });
        found.push_back({{label, *nearest}, s.top});
    }
    // Reading order: by the places' tops, in rows of a few units, then from the left.
    constexpr float row = 20;
    std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
        const float ra = std::floor((box.top - a.top) / row), rb = std::floor((box.top - b.top) / row);
        if (ra != rb) return ra < rb;
        return a.place.point.x < b.place.point.x;
    });
    std::vector<AimPlace> places;
    for (Found& f : found) places.push_back(std::move(f.place));
    return places;
}

} // namespace pediachir
