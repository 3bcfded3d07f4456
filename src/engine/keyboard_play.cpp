#include "keyboard_play.hpp"

#include "game.hpp"
#include "keys.hpp"
#include "script.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace pediachir {

namespace {

// The box of an object's collider, else of its rectangle, in the world.
WorldBox own_box(const Scene& scene, const SceneObject& o) {
    const Position at = scene.world_position(o);
    float cx = at.x, cy = at.y, w = o.size.w, h = o.size.h;
    if (o.collider) {
        if (const auto* r = std::get_if<RectCollider>(&*o.collider)) {
            cx += r->offset_x;
            cy += r->offset_y;
            w = r->size.w;
            h = r->size.h;
        } else if (const auto* c = std::get_if<CircleCollider>(&*o.collider)) {
            cx += c->offset_x;
            cy += c->offset_y;
            w = h = 2 * c->radius;
        } else {
            const auto& pts = std::get<PolygonCollider>(*o.collider).points;
            WorldBox b{at.x + pts[0].first, at.y + pts[0].second, at.x + pts[0].first, at.y + pts[0].second};
            for (auto [x, y] : pts) {
                b.left = std::fmin(b.left, at.x + x);
                b.right = std::fmax(b.right, at.x + x);
                b.bottom = std::fmin(b.bottom, at.y + y);
                b.top = std::fmax(b.top, at.y + y);
            }
            return b;
        }
    }
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

// A picture answered by a place covers its shown places (the colliders under it).
std::optional<WorldBox> aim_box(const Scene& scene, SceneObject& area) {
    std::optional<WorldBox> box;
    scene.walk_subtree(area, [&](SceneObject& o) {
        if (!o.collider || !scene.shown(o)) return;
        const WorldBox b = own_box(scene, o);
        if (!box) box = b;
        box = WorldBox{std::fmin(box->left, b.left), std::fmin(box->bottom, b.bottom), std::fmax(box->right, b.right),
                       std::fmax(box->top, b.top)};
    });
    return box;
}

bool under_aim_area(const Scene& scene, const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = scene.get(at->parent))
        if (at->access.aim) return true;
    return false;
}

// A panel takes the presses over what lies beneath it; it is pressed only where that closes it.
bool takes_presses(const SceneObject& o) {
    if (o.button) return o.button->interactable;
    if (o.blocks_pointer && !o.access.escape) return false;
    return o.collider && o.tag != "Untagged";
}

// Columns from left to right (runs of targets whose horizontal extents
// overlap), each from top to bottom.
std::vector<PressTarget> in_columns(std::vector<PressTarget> targets) {
    std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
    std::vector<int> column(targets.size());
    float column_right = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const bool new_column = i == 0 || targets[i].box.left > column_right;
        column[i] = i == 0 ? 0 : column[i - 1] + (new_column ? 1 : 0);
        column_right = new_column ? targets[i].box.right : std::fmax(column_right, targets[i].box.right);
    }
    std::vector<std::size_t> order(targets.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) {
        if (column[a] != column[b]) return column[a] < column[b];
        if (targets[a].box.top != targets[b].box.top) return targets[a].box.top > targets[b].box.top;
        return targets[a].box.left < targets[b].box.left;
    });
    std::vector<PressTarget> sorted;
    sorted.reserve(targets.size());
    for (std::size_t i : order) sorted.push_back(targets[i]);
    return sorted;
}

void reading_order(std::vector<PressTarget>& targets) {
    std::vector<PressTarget> content, tools;
    for (auto& t : targets) (t.toolbar ? tools : content).push_back(t);
    targets = in_columns(std::move(content));
    for (auto& t : in_columns(std::move(tools))) targets.push_back(t);
}

const PressTarget* find_target(const std::vector<PressTarget>& targets, ObjectId id) {
    for (const auto& t : targets)
        if (t.object == id) return &t;
    return nullptr;
}

WorldPoint clamp_to(const WorldBox& b, WorldPoint p) {
    return {std::clamp(p.x, b.left, b.right), std::clamp(p.y, b.bottom, b.top)};
}

} // namespace

std::vector<PressTarget> press_targets(const Game& game) {
    const Scene& scene = game.scene();
    std::vector<PressTarget> targets;
    std::unordered_map<ObjectId, std::size_t> drawn_at;  // the drawing order of shown objects
    std::vector<SceneObject*> candidates;
    scene.walk_shown([&](SceneObject& o) {
        drawn_at[o.id()] = drawn_at.size();
        candidates.push_back(&o);
    });
    for (SceneObject* o : candidates) {
        if (o->access.aim) {
            if (!o->access.aim->examined) continue;
            if (auto box = aim_box(scene, *o)) targets.push_back({o->id(), box->centre(), *box, true, o->access.toolbar});
            continue;
        }
        if (!takes_presses(*o) || under_aim_area(scene, *o)) continue;
        const auto at = press_point(game, *o);
        if (!at) continue;
        // A panel drawn over a collider keeps it from sight, even where a press would still reach it.
        if (!o->button) {
            const SceneObject* cover = game.pointer_target_at(*at);
            if (cover && cover != o && drawn_at.count(cover->id()) && drawn_at[cover->id()] > drawn_at[o->id()]) continue;
        }
        targets.push_back({o->id(), *at, own_box(scene, *o), false, o->access.toolbar});
    }
    reading_order(targets);
    return targets;
}

// --- Keys -----------------------------------------------------------------

bool KeyboardPlay::follow_scene(const Game& game) {
    if (game.scene().name == scene_name_) return false;
    // A new scene starts with nothing focused: the next Tab goes to its first object. Pictures
    // open from its start are part of it and take no focus.
    scene_name_ = game.scene().name;
    focus_ = no_object;
    return_to_ = no_object;
    waiting_ = false;
    order_.clear();
    aim_areas_.clear();
    game.scene().walk_shown([&](SceneObject& o) {
        if (o.access.aim && o.access.aim->examined) aim_areas_.push_back(o.id());
    });
    return true;
}

InputFrame KeyboardPlay::before_frame(const Game& game, const InputFrame& raw) {
    follow_scene(game);
    InputFrame out = raw;
    const bool pointer_busy = raw.pointer_went_down || raw.pointer_went_up;
    if (raw.pointer_went_down) ring_shown_ = false;
    if (release_at_) {
        // The release that ends a key's press; a real pointer transition in this frame wins.
        if (!pointer_busy) {
            out.pointer = game.camera_const().world_to_screen(*release_at_);
            out.pointer_went_up = true;
            out.pointer_held = false;
        }
        release_at_.reset();
        return out;
    }
    if (pointer_busy) return out;
    for (const auto& key : raw.keys_down) handle_key(game, key, out);
    return out;
}

void KeyboardPlay::handle_key(const Game& game, const std::string& key, InputFrame& out) {
    const bool shifted = key.rfind(keys::shift_prefix, 0) == 0;
    const std::string plain = shifted ? key.substr(keys::shift_prefix.size()) : key;
    const bool arrow = plain == keys::up || plain == keys::down || plain == keys::left || plain == keys::right;
    const bool page = key == keys::page_down || key == keys::page_up;
    if (key != keys::tab && key != keys::back_tab && key != keys::enter && key != keys::space && key != keys::escape && !arrow &&
        !page)
        return;
    const bool was_shown = ring_shown_;
    ring_shown_ = true;
    if (!was_shown && focus_ != no_object) {
        focus_moved_ = true;  // the ring comes back: say where it is, and where the crosshair stands
        if (crosshair()) {
            crosshair_place_.clear();
            crosshair_now_at(game, focus_, crosshair_, false);
        }
    }

    if (key == keys::tab || key == keys::back_tab) {
        move_focus(game, key == keys::tab ? 1 : -1);
        return;
    }
    if (page) {
        if (crosshair() && focus_still_usable(game)) jump_crosshair(game, key == keys::page_down ? 1 : -1);
        return;
    }
    if (arrow) {
        if (auto at = crosshair(); at && focus_still_usable(game)) {
            const float step = shifted ? crosshair_long_step : crosshair_step;
            move_crosshair(game, plain == keys::left ? -step : plain == keys::right ? step : 0,
                           plain == keys::down ? -step : plain == keys::up ? step : 0);
        } else {
            move_focus(game, plain == keys::down || plain == keys::right ? 1 : -1);
        }
        return;
    }
    if (out.pointer_went_down) return;  // one press per frame
    if (key == keys::escape) {
        // The topmost closer: the panel opened last is the one closed.
        const SceneObject* closer = nullptr;
        game.scene().walk_shown([&](SceneObject& o) {
            if (o.access.escape && !game.scene().removal_pending(o.id())) closer = &o;
        });
        if (!closer) return;
        if (auto at = press_point(game, *closer)) press(game, *at, out);
        return;
    }
    const auto targets = press_targets(game);
    const PressTarget* focused = find_target(targets, focus_);
    if (!focused) return;
    press(game, focused->aim ? crosshair_ : focused->press, out);
}

void KeyboardPlay::press(const Game& game, WorldPoint at, InputFrame& out) {
    out.pointer = game.camera_const().world_to_screen(at);
    out.pointer_went_down = true;
    out.pointer_held = true;
    release_at_ = at;
}

void KeyboardPlay::move_focus(const Game& game, int step) {
    const auto targets = press_targets(game);
    if (targets.empty()) {
        set_focus(game, no_object, targets);
        return;
    }
    std::size_t next = step > 0 ? 0 : targets.size() - 1;
    bool found = false;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].object == focus_) {
            next = step > 0 ? (i + 1) % targets.size() : (i + targets.size() - 1) % targets.size();
            found = true;
            break;
        }
    // A focus that waits where its object went goes on from there.
    if (!found && step > 0)
        if (auto at = std::find(order_.begin(), order_.end(), focus_); at != order_.end())
            for (auto it = std::next(at); it != order_.end(); ++it)
                if (auto t = std::find_if(targets.begin(), targets.end(), [&](const auto& x) { return x.object == *it; });
                    t != targets.end()) {
                    next = static_cast<std::size_t>(t - targets.begin());
                    break;
                }
    set_focus(game, targets[next].object, targets);
}

void KeyboardPlay::set_focus(const Game& game, ObjectId object, const std::vector<PressTarget>& targets) {
    waiting_ = false;
    order_.clear();
    for (const auto& t : targets) order_.push_back(t.object);
    const PressTarget* target = find_target(targets, object);
    if (target && target->aim && object != focus_) {
        crosshair_ = target->press;
        crosshair_place_.clear();
        crosshair_now_at(game, object, target->press, false);
    }
    if (object != focus_) focus_moved_ = focus_moved_ || ring_shown_;
    focus_ = target ? object : no_object;
}

bool KeyboardPlay::focus_on(const Game& game, ObjectId object) {
    const auto targets = press_targets(game);
    if (!find_target(targets, object)) return false;
    set_focus(game, object, targets);
    return true;
}

void KeyboardPlay::move_crosshair(const Game& game, float dx, float dy) {
    const auto targets = press_targets(game);
    const PressTarget* area = find_target(targets, focus_);
    if (!area || !area->aim) return;
    const WorldPoint wanted{crosshair_.x + dx, crosshair_.y + dy};
    const WorldPoint moved = clamp_to(area->box, wanted);
    crosshair_now_at(game, focus_, moved, moved.x != wanted.x || moved.y != wanted.y);
}

// Page Down and Page Up: the next or the previous place of the picture after
// the one the crosshair stands in, round and round.
void KeyboardPlay::jump_crosshair(const Game& game, int step) {
    const auto targets = press_targets(game);
    const PressTarget* area = find_target(targets, focus_);
    if (!area || !area->aim) return;
    const SceneObject& picture = *game.scene().get(focus_);
    const auto places = aim_places(game.scene(), picture, area->box, place_search_step);
    if (places.empty()) return;
    const std::string here = aim_place_at(game.scene(), picture, crosshair_);
    std::size_t next = step > 0 ? 0 : places.size() - 1;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].label == here) {
            next = (i + (step > 0 ? 1 : places.size() - 1)) % places.size();
            break;
        }
    // A jump says its place even when the previous one had the same name.
    crosshair_place_.clear();
    crosshair_now_at(game, focus_, places[next].point, false);
}

// The crosshair stands somewhere new: its place is said when it differs from
// the one said last, so that arrows walking across a place say it once.
void KeyboardPlay::crosshair_now_at(const Game& game, ObjectId area, WorldPoint at, bool stopped_by_edge) {
    const bool moved = at.x != crosshair_.x || at.y != crosshair_.y;
    crosshair_step_ = crosshair_step_ || moved;
    crosshair_ = at;
    const SceneObject* picture = game.scene().get(area);
    if (!picture || !picture->access.aim) return;
    std::string place = aim_place_at(game.scene(), *picture, at);
    if (place.empty()) place = picture->access.aim->outside;
    std::string news;
    if (place != crosshair_place_) news = place;
    if (stopped_by_edge && !picture->access.aim->edge.empty())
        news = news.empty() ? picture->access.aim->edge : picture->access.aim->edge + ", " + news;
    crosshair_place_ = std::move(place);
    if (!news.empty()) crosshair_news_ = std::move(news);
}

std::optional<WorldPoint> KeyboardPlay::crosshair() const {
    if (focus_ == no_object || std::find(aim_areas_.begin(), aim_areas_.end(), focus_) == aim_areas_.end())
        return std::nullopt;
    return crosshair_;
}

bool KeyboardPlay::take_focus_moved() { return std::exchange(focus_moved_, false); }
std::string KeyboardPlay::take_crosshair_news() { return std::exchange(crosshair_news_, std::string()); }
bool KeyboardPlay::take_crosshair_step() { return std::exchange(crosshair_step_, false); }

// --- After the frame ------------------------------------------------------

bool KeyboardPlay::focus_still_usable(const Game& game) const {
    const SceneObject* o = game.scene().get(focus_);
    if (!o || !game.scene().shown(*o)) return false;
    if (o->access.aim) return o->access.aim->examined;
    return !o->button || o->button->interactable;
}

void KeyboardPlay::after_frame(const Game& game) {
    const Scene& scene = game.scene();
    if (follow_scene(game)) return;
    objects_.follow(scene);
    open_.clear();
    // What could take presses, in short: while it stays the same, so does where the focus can be.
    std::size_t usable = 0;
    for (ObjectId id : objects_.pressable()) {
        const SceneObject* o = scene.get(id);
        if (!o || !scene.shown(*o)) continue;
        const bool aim = o->access.aim && o->access.aim->examined;
        if (aim) open_.push_back(id);
        usable = usable * 1000003u ^ (id * 4u + (o->button && o->button->interactable ? 2u : 0u) + (aim ? 1u : 0u));
    }
    // A picture that has just opened for aiming takes the focus, crosshair at its centre.
    for (ObjectId id : open_)
        if (std::find(aim_areas_.begin(), aim_areas_.end(), id) == aim_areas_.end()) {
            aim_areas_ = open_;
            const auto targets = press_targets(game);
            if (find_target(targets, id)) {
                set_focus(game, id, targets);
                return;
            }
        }
    aim_areas_.swap(open_);
    const bool unchanged = usable == usable_ && focus_ == checked_focus_;
    usable_ = usable;
    checked_focus_ = focus_;
    if (focus_ == no_object || unchanged) return;
    // Still usable and not covered by what has just opened over it (a sheet, a question).
    if (focus_still_usable(game) && find_target(press_targets(game), focus_)) {
        // A waiting focus whose object is usable again (the home button after the summary) is back on it.
        if (std::exchange(waiting_, false)) focus_moved_ = focus_moved_ || ring_shown_;
        return;
    }
    follow_gone_focus(game);
}

void KeyboardPlay::follow_gone_focus(const Game& game) {
    const auto targets = press_targets(game);
    const auto known = [&](ObjectId id) { return std::find(order_.begin(), order_.end(), id) != order_.end(); };
    // What came back or has just become usable, in reading order.
    const PressTarget* returned = find_target(targets, return_to_);
    if (returned && !known(return_to_)) {
        return_to_ = no_object;
        set_focus(game, returned->object, targets);
        return;
    }
    const Scene& scene = game.scene();
    for (const PressTarget& t : targets)
        // A waiting focus is taken only by what says it has become usable (the next step button).
        if (!known(t.object) && (!waiting_ || !scene.get(t.object)->access.when_usable.empty())) {
            if (std::find(order_.begin(), order_.end(), focus_) != order_.end() && return_to_ == no_object) return_to_ = focus_;
            set_focus(game, t.object, targets);
            return;
        }
    // Else what followed it on the page, if that is content.
    auto gone = std::find(order_.begin(), order_.end(), focus_);
    if (gone != order_.end())
        for (auto it = std::next(gone); it != order_.end(); ++it)
            if (const PressTarget* t = find_target(targets, *it)) {
                if (t->toolbar || waiting_) break;
                set_focus(game, *it, targets);
                return;
            }
    // Nothing to go to: the focus waits where it was, and what is usable now is known.
    waiting_ = true;
    order_.clear();
    for (const auto& t : targets) order_.push_back(t.object);
    if (std::find(order_.begin(), order_.end(), focus_) == order_.end()) order_.insert(order_.begin(), focus_);
}

// --- Drawing --------------------------------------------------------------

void KeyboardPlay::draw_over(const Game& game, std::vector<DrawCommand>& out) const {
    if (!ring_shown_ || !focus_still_usable(game)) return;
    SceneObject* o = game.scene().get(focus_);
    std::optional<WorldBox> box;
    if (o->access.aim) box = aim_box(game.scene(), *o);
    else box = own_box(game.scene(), *o);
    if (!box) return;
    // Two bands, dark outside and light inside: one of them stands out from any background by 3:1 or more.
    constexpr Colour dark{0.05f, 0.05f, 0.1f, 1}, light{1, 0.84f, 0.04f, 1};
    constexpr float band = 3, gap = 2;
    auto ring = [&](float pad, Colour colour) {
        const float w = box->right - box->left + 2 * pad, h = box->top - box->bottom + 2 * pad;
        const WorldPoint c = box->centre();
        out.push_back(DrawRect{c.x, c.y, w, h, Shape{colours::zero, 8 + pad, colour, band}});
    };
    ring(gap + 2 * band, dark);
    ring(gap + band, light);
    if (!o->access.aim) return;
    const SceneObject* marker = game.scene().find_template(o->access.aim->marker);
    if (marker && marker->sprite) {
        out.push_back(DrawSprite{marker->sprite->sprite, crosshair_.x, crosshair_.y, marker->sprite->size.w,
                                 marker->sprite->size.h, 0, marker->sprite->colour});
        return;
    }
    constexpr float arm = 24, thick = 4;
    out.push_back(DrawRect{crosshair_.x, crosshair_.y, 2 * arm, thick, Shape{dark, 0, light, 1}});
    out.push_back(DrawRect{crosshair_.x, crosshair_.y, thick, 2 * arm, Shape{dark, 0, light, 1}});
}

} // namespace pediachir
