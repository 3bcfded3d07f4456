#pragma once

#include "references.hpp"
#include "scene_object.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pediachir {

// The object tree of the running scene, and the templates stored beside it.
// Objects are reached through ids, never kept as pointers across frames.
class Scene {
public:
    std::string name;

    SceneObject& create(std::string object_name, ObjectId parent = no_object);
    // A template is a stored object outside the tree; its children are
    // created under it with `create(name, template_id)`.
    SceneObject& create_template(std::string object_name);

    [[nodiscard]] SceneObject* get(ObjectId id) const;
    [[nodiscard]] SceneObject* get(ObjectRef ref) const { return get(ref.id); }

    // The first object with that name that is active with all its parents, in
    // tree order; nothing when there is none.
    [[nodiscard]] SceneObject* find(std::string_view object_name) const;
    // The same, throwing NotFound, for the game's "stop here" rule.
    SceneObject& find_or_fail(std::string_view object_name) const;
    [[nodiscard]] SceneObject* find_template(std::string_view template_name) const;

    [[nodiscard]] bool shown(const SceneObject& o) const;
    [[nodiscard]] Position world_position(const SceneObject& o) const;
    void set_world_position(SceneObject& o, Position p);
    // Puts `child` under `parent` (or at the root), keeping its world position.
    void set_parent(SceneObject& child, SceneObject* parent);

    // Copies a template (or any object) with its subtree and components to the
    // root of the tree, at a world position, named after it plus "(Clone)".
    // References between objects of the copied subtree are moved to the copy.
    // Returns the copy; its components are not woken yet (the Game does it).
    SceneObject& copy(const SceneObject& original, Position at);

    // Removal takes effect in `flush_removals`, at the end of the frame;
    // asking twice is harmless.
    void remove_later(ObjectId id);
    // Removes what was asked; returns every id that went (subtrees included).
    std::vector<ObjectId> flush_removals();
    [[nodiscard]] bool removal_pending(ObjectId id) const;

    // Changes each time objects join the tree, leave it or move in it: what
    // is found by walking the tree's make-up can be kept while it stays the
    // same (the objects' own fields, their activity included, are not counted).
    // No two scenes, nor two states of one, share a generation.
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

    // Drops everything except root objects that survive scene loads (and their
    // subtrees); returns the ids that went.
    std::vector<ObjectId> clear_except_survivors();
    // Moves every object and template of another scene into this one (ids kept).
    void adopt(Scene&& other);
    [[nodiscard]] const std::vector<ObjectId>& templates() const { return templates_; }

    // Pre-order walks. Each object's children are taken as they are once it
    // has been visited, so a visit may change the tree; the walks keep their
    // stack of ids in the scene, so that walking every frame allocates
    // nothing (a visit that throws leaves its stack to be freed).
    // The tree, templates excluded:
    template <class Visit>
    void walk(Visit&& visit) const {
        walk_from(roots_, [&](SceneObject& o) {
            visit(o);
            return true;
        });
    }
    // One subtree, the object first:
    template <class Visit>
    void walk_subtree(SceneObject& root, Visit&& visit) const {
        visit(root);
        walk_from(root.children, [&](SceneObject& o) {
            visit(o);
            return true;
        });
    }
    // What is shown: inactive branches are skipped whole.
    template <class Visit>
    void walk_shown(Visit&& visit) const {
        walk_from(roots_, [&](SceneObject& o) {
            if (!o.active) return false;
            visit(o);
            return true;
        });
    }

    [[nodiscard]] const std::vector<ObjectId>& roots() const { return roots_; }
    [[nodiscard]] std::size_t size() const { return count_; }

    // The first component of class T on an active object of the subtree.
    template <class T>
    T* find_component_in(SceneObject& root) const {
        T* found = nullptr;
        auto look = [&](SceneObject& o) {
            if (!shown(o)) return false;
            for (auto& c : o.components)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    return true;
                }
            return false;
        };
        if (!look(root))
            walk_from(root.children, [&](SceneObject& o) { return !look(o); }, Stop::WhenVisitSaysFalse);
        return found;
    }

private:
    enum class Stop { Never, WhenVisitSaysFalse };
    // Walks from `starts` (the first first): `visit` says whether to go into
    // the object's children, or, with Stop::WhenVisitSaysFalse, whether to go on at all.
    template <class Visit>
    void walk_from(const std::vector<ObjectId>& starts, Visit&& visit, Stop stop = Stop::Never) const {
        std::vector<ObjectId> stack = take_stack();
        push_reversed(stack, starts);
        while (!stack.empty()) {
            SceneObject* o = get(stack.back());
            stack.pop_back();
            if (!o) continue;
            if (visit(*o)) push_reversed(stack, o->children);
            else if (stop == Stop::WhenVisitSaysFalse) break;
        }
        give_back(std::move(stack));
    }
    // Onto a walk's stack, the last first, so that the first comes off first.
    static void push_reversed(std::vector<ObjectId>& stack, const std::vector<ObjectId>& ids);
    void erase_subtree(ObjectId id, std::vector<ObjectId>& gone);
    void store(std::unique_ptr<SceneObject> object);
    // A stack for one walk: the scene keeps those of finished walks, so that
    // walking it every frame allocates nothing; a walk inside a walk takes
    // another one.
    [[nodiscard]] std::vector<ObjectId> take_stack() const;
    void give_back(std::vector<ObjectId>&& stack) const;
    std::unique_ptr<SceneObject> take(ObjectId id);
    void detach(SceneObject& o);
    ObjectId copy_subtree(const SceneObject& from, ObjectId parent, std::unordered_map<ObjectId, ObjectId>& map);

    // Objects by id. The ids of one scene's objects follow each other from
    // the first one stored after a clear, so each has a slot of `slots_` at
    // `id - first_slot_id_` (empty once it is gone). The few that do not fit
    // there (objects kept across scene loads, with older ids, or an id far
    // past the others) wait in `strays_`.
    std::vector<std::unique_ptr<SceneObject>> slots_;
    ObjectId first_slot_id_{no_object};
    std::unordered_map<ObjectId, std::unique_ptr<SceneObject>> strays_;
    std::size_t count_{0};
    mutable std::vector<std::vector<ObjectId>> spare_stacks_;
    std::vector<ObjectId> roots_;
    std::vector<ObjectId> templates_;
    std::vector<ObjectId> pending_removals_;
    void count_change() { generation_ = ++last_generation_; }
    static inline std::uint64_t last_generation_ = 0;
    std::uint64_t generation_{++last_generation_};
    static inline ObjectId next_id_ = 1;  // ids are never reused, even across scenes
};

} // namespace pediachir
