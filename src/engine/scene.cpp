/*
 * Objects are owned by a table indexed by id, while the tree itself is made of id lists: the
 * roots, the templates and each object's children. Creating, moving and erasing must therefore
 * keep the table and the lists in step. Walks and searches go through the lists and resolve each
 * id with `get`. Removal is put off until `flush_removals`, and a scene change first empties the
 * table with `clear_except_survivors`, then can take in another scene with `adopt`. Ids come from
 * one counter shared by all scenes, which is what lets objects move between scenes unchanged.
 */
#include "scene.hpp"

#include "component.hpp"
#include "not_found.hpp"

#include <algorithm>

namespace pediachir {

SceneObject::SceneObject(ObjectId id, std::string object_name) : name(std::move(object_name)), id_(id) {}
SceneObject::~SceneObject() = default;

namespace {
// How far past the last slot an id may land and still get a slot: ids taken
// meanwhile by another scene (a scene file being read) leave a short gap.
constexpr std::size_t slot_gap_allowed = 4096;
} // namespace

// Takes ownership and counts the object, but puts it in no list: that is left to the caller.
void Scene::store(std::unique_ptr<SceneObject> object) {
    const ObjectId id = object->id();
    ++count_;
    if (first_slot_id_ == no_object) first_slot_id_ = id;
    const std::size_t at = id - first_slot_id_;
    // With 10 slots in use, an offset up to 10 + 4096 = 4106 still gets a slot and 4107 goes to
    // the strays. Past 4096 slots the allowance is the table's own size, so it can at most about
    // double in one step. An id below the first one has no valid offset.
    if (id < first_slot_id_ || at > slots_.size() + std::max(slot_gap_allowed, slots_.size())) {
        strays_.emplace(id, std::move(object));
        return;
    }
    if (at >= slots_.size()) slots_.resize(at + 1);
    slots_[at] = std::move(object);
}

// Hands ownership back, or null for an unknown id. The emptied slot stays in place, since closing
// the gap would shift the offset of every later id.
std::unique_ptr<SceneObject> Scene::take(ObjectId id) {
    std::unique_ptr<SceneObject> out;
    if (first_slot_id_ != no_object && id >= first_slot_id_ && id - first_slot_id_ < slots_.size()) {
        out = std::move(slots_[id - first_slot_id_]);
    } else if (auto it = strays_.find(id); it != strays_.end()) {
        out = std::move(it->second);
        strays_.erase(it);
    }
    if (out) --count_;
    return out;
}

// `parent` must be `no_object` or the id of an object still in the table. The returned reference
// survives later growth of the table, which moves the owning pointers and not the objects.
SceneObject& Scene::create(std::string object_name, ObjectId parent) {
    count_change();
    const ObjectId id = next_id_++;
    auto object = std::make_unique<SceneObject>(id, std::move(object_name));
    SceneObject& o = *object;
    store(std::move(object));
    if (parent == no_object) {
        roots_.push_back(id);
    } else {
        SceneObject& p = *get(parent);
        o.parent = parent;
        // A child created under a template is part of that template, so it is never shown.
        o.in_template = p.in_template;
        p.children.push_back(id);
    }
    return o;
}

// The generation stays the same here because a template does not join the tree.
SceneObject& Scene::create_template(std::string object_name) {
    const ObjectId id = next_id_++;
    auto object = std::make_unique<SceneObject>(id, std::move(object_name));
    SceneObject& o = *object;
    o.in_template = true;
    store(std::move(object));
    templates_.push_back(id);
    return o;
}

SceneObject* Scene::get(ObjectId id) const {
    if (id == no_object) return nullptr;
    if (first_slot_id_ != no_object && id >= first_slot_id_ && id - first_slot_id_ < slots_.size())
        return slots_[id - first_slot_id_].get();
    if (strays_.empty()) return nullptr;
    auto it = strays_.find(id);
    return it == strays_.end() ? nullptr : it->second.get();
}

bool Scene::shown(const SceneObject& o) const {
    if (o.in_template) return false;
    const SceneObject* at = &o;
    // Climbs to the root, where `get(no_object)` gives null and ends the loop: one inactive
    // ancestor is enough to hide the object.
    while (at) {
        if (!at->active) return false;
        at = get(at->parent);
    }
    return true;
}

// With 9 on the stack, adding 1, 2, 3 gives 9, 3, 2, 1: 1 comes off next, and 9 waits until those
// three and their descendants are done.
void Scene::push_reversed(std::vector<ObjectId>& stack, const std::vector<ObjectId>& ids) {
    if (ids.empty()) return;
    const std::size_t at = stack.size();
    stack.resize(at + ids.size());
    std::reverse_copy(ids.begin(), ids.end(), stack.begin() + static_cast<std::ptrdiff_t>(at));
}

SceneObject* Scene::find(std::string_view object_name) const {
    std::vector<ObjectId> stack = take_stack();
    push_reversed(stack, roots_);
    SceneObject* found = nullptr;
    while (!stack.empty() && !found) {
        SceneObject& o = *get(stack.back());
        stack.pop_back();
        // Inactive branches are skipped whole: nothing under them is shown.
        if (!o.active) continue;
        if (o.name == object_name) found = &o;
        else push_reversed(stack, o.children);
    }
    // The stack may still hold ids when the search stopped early; `take_stack` clears it before
    // its next use.
    give_back(std::move(stack));
    return found;
}

SceneObject& Scene::find_or_fail(std::string_view object_name) const {
    if (SceneObject* o = find(object_name)) return *o;
    throw NotFound("aucun objet affiché nommé \"" + std::string(object_name) + "\"");
}

SceneObject* Scene::find_template(std::string_view template_name) const {
    for (ObjectId id : templates_)
        if (get(id)->name == template_name) return get(id);
    return nullptr;
}

// Positions are plain offsets from the parent: a child at x = 2 under a root at x = 10 stands at x
// = 12.
Position Scene::world_position(const SceneObject& o) const {
    Position p = o.local_position;
    for (const SceneObject* at = get(o.parent); at; at = get(at->parent)) p = p + at->local_position;
    return p;
}

void Scene::set_world_position(SceneObject& o, Position p) {
    const SceneObject* parent = get(o.parent);
    o.local_position = parent ? p - world_position(*parent) : p;
}

// Takes the object out of the one list that holds it: its parent's children, the templates or the
// roots. It must run while `parent` and `in_template` still describe the old place, since they
// choose the list. The object itself stays in the table.
void Scene::detach(SceneObject& o) {
    auto& siblings = o.parent == no_object ? (o.in_template ? templates_ : roots_) : get(o.parent)->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), o.id()), siblings.end());
    o.parent = no_object;
}

void Scene::set_parent(SceneObject& child, SceneObject* parent) {
    // Measured before the move, because the same local offset would mean another place under the
    // new parent.
    const Position world = world_position(child);
    count_change();
    detach(child);
    if (parent) {
        child.parent = parent->id();
        parent->children.push_back(child.id());
        child.in_template = parent->in_template;
    } else {
        child.in_template = false;
        roots_.push_back(child.id());
    }
    set_world_position(child, world);
}

namespace {

// Moves references that pointed into the copied subtree to the copy.
class Remap final : public FieldVisitor {
public:
    explicit Remap(const std::unordered_map<ObjectId, ObjectId>& map) : map_(map) {}
    void field(std::string_view, Access, bool&) override {}
    void field(std::string_view, Access, std::int32_t&) override {}
    void field(std::string_view, Access, float&) override {}
    void field(std::string_view, Access, std::string&) override {}
    void field(std::string_view, Access, Position&) override {}
    void field(std::string_view, Access, ColourSet&) override {}
    void field(std::string_view, Access, RefKind, ObjectRef& r) override { move(r.id); }
    void field(std::string_view, Access, RefKind, std::vector<ObjectRef>& rs) override {
        for (auto& r : rs) move(r.id);
    }
    void field(std::string_view, Access, std::string_view, ComponentRef& r) override { move(r.object); }

private:
    void move(ObjectId& id) {
        // An id outside the map belongs to an object that was not copied, so the reference goes on
        // pointing at that same object.
        if (auto it = map_.find(id); it != map_.end()) id = it->second;
    }
    const std::unordered_map<ObjectId, ObjectId>& map_;
};

} // namespace

// Copies the object before its children, so that each child finds its new parent in the table, and
// records every old id with its new one in `map`. The cloned components may still refer to the
// originals until `copy` remaps them.
ObjectId Scene::copy_subtree(const SceneObject& from, ObjectId parent, std::unordered_map<ObjectId, ObjectId>& map) {
    SceneObject& to = create(from.name, parent);
    map[from.id()] = to.id();
    to.tag = from.tag;
    to.active = from.active;
    to.local_position = from.local_position;
    to.size = from.size;
    to.sprite = from.sprite;
    to.text = from.text;
    to.shape = from.shape;
    to.button = from.button;
    to.collider = from.collider;
    to.animator = from.animator;
    to.audio_source = from.audio_source;
    to.blocks_pointer = from.blocks_pointer;
    to.access = from.access;
    // The copy starts as an ordinary object of the tree, even when the original was a template or
    // was kept across scene loads.
    to.survives_scene_loads = false;
    to.in_template = false;
    to.template_name = from.template_name;
    for (const auto& c : from.components) to.components.push_back(c->clone());
    const std::vector<ObjectId> children = from.children;  // `create` may grow the table, not this list
    for (ObjectId c : children) copy_subtree(*get(c), to.id(), map);
    return to.id();
}

SceneObject& Scene::copy(const SceneObject& original, Position at) {
    std::unordered_map<ObjectId, ObjectId> map;
    SceneObject& root = *get(copy_subtree(original, no_object, map));
    root.name = original.name + "(Clone)";
    // A template "Card" gives "Card(Clone)" with template name "Card"; copying that copy gives
    // "Card(Clone)(Clone)", still with template name "Card".
    root.template_name = original.in_template ? original.name : original.template_name;
    root.active = true;
    // The copy is a root, so its local position is its world position.
    root.local_position = at;
    // This waits for the whole subtree to be copied: a component on the first child may refer to
    // the last one, whose new id is unknown until then.
    Remap remap(map);
    walk_subtree(root, [&](SceneObject& o) {
        for (auto& c : o.components) c->fields(remap);
    });
    return root;
}

void Scene::remove_later(ObjectId id) {
    if (!get(id) || removal_pending(id)) return;
    pending_removals_.push_back(id);
}

bool Scene::removal_pending(ObjectId id) const {
    return std::find(pending_removals_.begin(), pending_removals_.end(), id) != pending_removals_.end();
}

// Children go first, so `gone` lists descendants before their ancestors. The id is not taken out
// of the list that holds it: the caller has detached it or emptied that list.
void Scene::erase_subtree(ObjectId id, std::vector<ObjectId>& gone) {
    SceneObject* o = get(id);
    if (!o) return;
    const std::vector<ObjectId> children = o->children;
    for (ObjectId c : children) erase_subtree(c, gone);
    gone.push_back(id);
    take(id);
}

std::vector<ObjectId> Scene::flush_removals() {
    std::vector<ObjectId> gone;
    if (!pending_removals_.empty()) count_change();
    const std::vector<ObjectId> pending = std::move(pending_removals_);
    // A moved-from vector has no guaranteed content, so it is cleared before it is used again.
    pending_removals_.clear();
    for (ObjectId id : pending) {
        SceneObject* o = get(id);
        if (!o) continue;  // already gone with an ancestor
        // Detaching comes before erasing, because it needs the object's own `parent` to find the
        // list to leave.
        detach(*o);
        erase_subtree(id, gone);
    }
    return gone;
}

std::vector<ObjectId> Scene::clear_except_survivors() {
    std::vector<ObjectId> gone;
    count_change();
    pending_removals_.clear();
    // One pass over the roots: the kept ones make the new list, so no root is
    // looked for in the list to be taken out of it.
    std::vector<ObjectId> kept;
    const std::vector<ObjectId> roots = std::move(roots_);
    roots_.clear();
    for (ObjectId id : roots) {
        SceneObject* o = get(id);
        if (o && o->survives_scene_loads) kept.push_back(id);
        else erase_subtree(id, gone);
    }
    roots_ = std::move(kept);
    const std::vector<ObjectId> templates = std::move(templates_);
    templates_.clear();
    // Templates are dropped whatever their flag says; only roots can survive.
    for (ObjectId id : templates) erase_subtree(id, gone);
    // What is left was kept: it leaves the slots, which the next scene's ids start afresh.
    for (auto& slot : slots_)
        if (slot) {
            const ObjectId id = slot->id();
            strays_.emplace(id, std::move(slot));
        }
    slots_.clear();
    // The next object stored will set the first slot again, so old ids do not leave a long run of
    // empty slots.
    first_slot_id_ = no_object;
    return gone;
}

void Scene::adopt(Scene&& other) {
    // In id order, so that the slots fill from the first id of the other scene.
    std::vector<std::unique_ptr<SceneObject>> moved;
    moved.reserve(other.count_);
    for (auto& slot : other.slots_)
        if (slot) moved.push_back(std::move(slot));
    for (auto& [id, object] : other.strays_) moved.push_back(std::move(object));
    // Stored as 7, 5, 6 into an empty table, 7 would become the first slot and push 5 and 6 into
    // the strays; sorted, all three get slots.
    std::sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    for (auto& object : moved) store(std::move(object));
    // Objects kept from the previous scene stay drawn over the new one.
    roots_.insert(roots_.begin(), other.roots_.begin(), other.roots_.end());
    templates_.insert(templates_.end(), other.templates_.begin(), other.templates_.end());
    other.slots_.clear();
    other.strays_.clear();
    other.first_slot_id_ = no_object;
    // `store` has already counted each object here, so the other scene must stop counting them.
    other.count_ = 0;
    other.roots_.clear();
    other.templates_.clear();
    count_change();
}

// Only the capacity of a kept stack is reused. A walk started inside another finds that one's
// stack already taken out, so the two cannot mix.
std::vector<ObjectId> Scene::take_stack() const {
    if (spare_stacks_.empty()) return {};
    std::vector<ObjectId> stack = std::move(spare_stacks_.back());
    spare_stacks_.pop_back();
    stack.clear();
    return stack;
}

void Scene::give_back(std::vector<ObjectId>&& stack) const { spare_stacks_.push_back(std::move(stack)); }

} // namespace pediachir
