/*
 * Samples every aimable picture of a scene on a fine grid and reports, in French, where its named
 * places are ill-defined. For each point it finds the regions that contain it, the zone under it
 * and the name of its place, then records whether that place has been seen right, wrong or both.
 * Nothing is reported until the whole picture has been sampled, because a conflict only shows once
 * all its points are known. Each picture gets its own scan object, so nothing carries over from
 * one to the next but the shared list of problems.
 */
#include "place_checks.hpp"

#include "engine/aim_places.hpp"
#include "engine/collider_contains.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <variant>

namespace pediachir {

namespace {

// Finer than the narrowest place and than the crosshair's step.
constexpr float sample_step = 2;

// The box of the picture's own colliders, where its crosshair moves.
std::optional<WorldBox> picture_box(const Scene& scene, SceneObject& area) {
    // Stays empty when neither the picture nor anything below it has a collider. Otherwise it
    // grows to enclose them all, so a child that sticks out widens the area sampled.
    std::optional<WorldBox> box;
    auto take = [&](float left, float bottom, float right, float top) {
        if (!box) box = WorldBox{left, bottom, right, top};
        box = WorldBox{std::min(box->left, left), std::min(box->bottom, bottom), std::max(box->right, right),
                       std::max(box->top, top)};
    };
    scene.walk_subtree(area, [&](SceneObject& o) {
        if (!o.collider) return;
        const Position at = scene.world_position(o);
        if (const auto* r = std::get_if<RectCollider>(&*o.collider)) {
            take(at.x + r->offset_x - r->size.w / 2, at.y + r->offset_y - r->size.h / 2, at.x + r->offset_x + r->size.w / 2,
                 at.y + r->offset_y + r->size.h / 2);
        } else if (const auto* c = std::get_if<CircleCollider>(&*o.collider)) {
            take(at.x + c->offset_x - c->radius, at.y + c->offset_y - c->radius, at.x + c->offset_x + c->radius,
                 at.y + c->offset_y + c->radius);
        } else {
            // Each corner is taken as a box of no size. This branch assumes a polygon, so a new
            // kind of collider would make std::get throw here.
            for (const auto& [x, y] : std::get<PolygonCollider>(*o.collider).points) take(at.x + x, at.y + y, at.x + x, at.y + y);
        }
    });
    return box;
}

std::string in_quotes(const std::string& s) { return "« " + s + " »"; }

// Gives the point relative to the picture's position, rounded to whole units, rather than in world
// coordinates.
std::string near(WorldPoint p, const Position& origin) {
    return "vers (" + std::to_string(static_cast<int>(std::lround(p.x - origin.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y - origin.y))) + ")";
}

// Scans one picture, which must have an aim area. It holds references to the scene, the tag and
// the list of problems, so they must outlive it, and its findings accumulate, so run is meant to
// be called once.
class PictureScan {
public:
    PictureScan(const Scene& scene, SceneObject& area, const std::string& right_tag, const std::string& file,
                std::vector<ContentProblem>& problems)
        : scene_(scene), area_(area), right_tag_(right_tag), problems_(problems), file_(file),
          entry_("image " + in_quotes(area.name)), origin_(scene.world_position(area)) {}

    void run() {
        const auto box = picture_box(scene_, area_);
        if (!box) return;
        // Samples the middle of each cell, row by row from the top left: a box from 0 to 100 is
        // read at 1, 3, 5 up to 99. This order decides which point a message quotes, since the
        // first one found is kept.
        for (float y = box->top - sample_step / 2; y > box->bottom; y -= sample_step)
            for (float x = box->left + sample_step / 2; x < box->right; x += sample_step) look_at({x, y});
        say();
    }

private:
    void look_at(WorldPoint p) {
        const AimArea& aim = *area_.access.aim;
        std::vector<const std::string*> regions;
        for (const auto& region : aim.regions)
            if (outline_contains(region.outline, {origin_.x, origin_.y}, p)) regions.push_back(&region.label);
        const SceneObject* zone = aim_zone_at(scene_, area_, p, AimObjects::All);
        const bool named_zone = zone && !zone->access.label.empty();
        // Overlapping regions are excused where the zone has a label of its own. Otherwise the
        // first two regions, in the order of the list, make the key, and try_emplace keeps the
        // first point, so a pair is reported once however many points it shares.
        if (regions.size() > 1 && !named_zone) overlaps_.try_emplace({*regions[0], *regions[1]}, p);
        std::string place = aim_place_at(scene_, area_, p, AimObjects::All);
        // The words for the outside serve only when nothing else names the point. If they are
        // empty too, the point counts as uncovered and leaves before it can mark a place right or
        // wrong.
        if (place.empty()) place = aim.outside;
        if (place.empty()) {
            if (!uncovered_) uncovered_ = p;
            return;
        }
        // A point with no zone is as wrong as one in a zone with another tag.
        const bool right = zone && zone->tag == right_tag_;
        Seen& seen = places_[place];
        (right ? seen.right : seen.wrong) = true;
        if (right) seen.zones.insert(zone->name);
        if (right) any_right_ = true;
    }

    void say() {
        if (uncovered_)
            problem("des points ne sont dans aucune place (" + near(*uncovered_, origin_) +
                    ") : étendre une place jusque-là, ou donner à l'image les mots de son dehors (« outside »)");
        for (const auto& [pair, p] : overlaps_)
            problem("les places " + in_quotes(pair.first) + " et " + in_quotes(pair.second) + " se chevauchent (" + near(p, origin_) + ")");
        // A right zone that cuts places: one line for the zone, naming what it cuts.
        std::map<std::string, std::vector<std::string>> cut_by;
        // Turns the findings round, from places with their zones to zones with their places. If
        // one zone partly covers A and B, the two conflicts become one line naming both.
        for (const auto& [place, seen] : places_)
            if (seen.right && seen.wrong)
                for (const std::string& zone : seen.zones) cut_by[zone].push_back(place);
        for (const auto& [zone, places] : cut_by) {
            std::string names;
            for (const std::string& place : places) names += (names.empty() ? "" : ", ") + in_quotes(place);
            problem("la zone juste " + in_quotes(zone) + " coupe " + (places.size() > 1 ? "les places " : "la place ") + names +
                    " : une place est toute juste ou toute fausse ; donner à la zone le nom de sa place (« label »)");
        }
        // Also reported when right zones exist but were met only at uncovered points, or at no
        // sampled point.
        if (!any_right_) problem("aucune place juste : aucune zone d'étiquette " + in_quotes(right_tag_) + " sous l'image");
    }

    void problem(const std::string& message) { problems_.push_back({file_, entry_, message}); }

    // What the points of one place have shown so far, whichever region or zone gave them that
    // name.
    struct Seen {
        bool right{false}, wrong{false};
        std::set<std::string> zones;  // the right zones found in the place
    };

    const Scene& scene_;
    SceneObject& area_;
    const std::string& right_tag_;
    std::vector<ContentProblem>& problems_;
    std::string file_, entry_;
    Position origin_;
    std::map<std::string, Seen> places_;
    std::map<std::pair<std::string, std::string>, WorldPoint> overlaps_;
    std::optional<WorldPoint> uncovered_;
    bool any_right_{false};
};

} // namespace

void check_places(const Scene& scene, const std::string& right_tag, const std::string& file,
                  std::vector<ContentProblem>& problems) {
    // Gathered first and scanned afterwards, since each scan walks the scene again itself.
    std::vector<SceneObject*> pictures;
    auto collect = [&](SceneObject& o) {
        if (o.access.aim) pictures.push_back(&o);
    };
    scene.walk(collect);
    // Templates are searched from their own list, with everything below them, so that their
    // pictures are checked as well. An id that no longer gives an object is passed over.
    for (const ObjectId id : scene.templates())
        if (SceneObject* t = scene.get(id)) scene.walk_subtree(*t, collect);
    for (SceneObject* picture : pictures) PictureScan(scene, *picture, right_tag, file, problems).run();
}

} // namespace pediachir
