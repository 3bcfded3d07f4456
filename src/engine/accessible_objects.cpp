/*
 * Gathers the ids of the objects that accessibility code asks about, and answers questions on
 * check boxes and notes from those lists. follow() has to run after the scene's make-up changes
 * and before check_state or notes_on, which assert it. Ids are kept rather than pointers, and are
 * looked up in the scene at each question.
 */
#include "accessible_objects.hpp"

#include "scene.hpp"

#include <algorithm>
#include <cassert>

namespace pediachir {

// The scene's address is only compared, not followed; the generation tells a changed tree from the
// one that was walked.
bool AccessibleObjects::follows(const Scene& scene) const { return scene_ == &scene && generation_ == scene.generation(); }

void AccessibleObjects::follow(const Scene& scene) {
    if (follows(scene)) return;
    scene_ = &scene;
    generation_ = scene.generation();
    announced_.clear();
    check_boxes_.clear();
    marks_.clear();
    controls_.clear();
    notes_.clear();
    pressable_.clear();
    scene.walk([&](SceneObject& o) {
        const Accessible& a = o.access;
        if (!a.opens.empty() || a.announce != Accessible::Announce::Never) announced_.push_back(o.id());
        if (a.check_box) {
            check_boxes_.push_back(o.id());
            // Entered even if no mark turns up, so that check_state can tell a box of the tree
            // from one outside it.
            marks_.push_back({o.id(), {}});
        }
        if (!a.states.empty() || !a.when_usable.empty()) controls_.push_back(o.id());
        if (a.notes != no_object) notes_.push_back(o.id());
        if (o.button || o.collider || o.blocks_pointer || a.aim) pressable_.push_back(o.id());
    });
    if (marks_.empty()) return;
    // A second walk, because a mark may come before its box in the tree.
    scene.walk([&](SceneObject& o) {
        for (MarkNames& m : marks_)
            if (o.name == scene.get(m.box)->access.check_box->mark) m.named.push_back(o.id());
    });
}

std::optional<bool> AccessibleObjects::check_state(const Scene& scene, const SceneObject& object) const {
    if (!object.access.check_box) return std::nullopt;
    assert(follows(scene));
    const auto marks = std::find_if(marks_.begin(), marks_.end(), [&](const MarkNames& m) { return m.box == object.id(); });
    if (marks == marks_.end()) {
        // A box outside the tree: its mark is looked for by name.
        const SceneObject* mark = scene.find(object.access.check_box->mark);
        return mark && !scene.removal_pending(mark->id());
    }
    // Hidden marks are passed over; the first shown one decides, and a box with none is unchecked.
    for (ObjectId id : marks->named)
        if (const SceneObject* mark = scene.get(id); mark && scene.shown(*mark)) return !scene.removal_pending(id);
    return false;
}

std::string AccessibleObjects::notes_on(const Scene& scene, const SceneObject& object) const {
    assert(follows(scene));
    std::string notes;
    for (ObjectId id : notes_) {
        const SceneObject* o = scene.get(id);
        // A mark without a label is skipped, which keeps stray commas out of the joined text.
        if (!o || o->access.notes != object.id() || o->access.label.empty() || !scene.shown(*o) || scene.removal_pending(id))
            continue;
        if (!notes.empty()) notes += ", ";
        notes += o->access.label;
    }
    return notes;
}

} // namespace pediachir
