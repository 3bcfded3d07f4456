#pragma once

#include "types.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

class Scene;
class SceneObject;

// The few objects of the tree that keyboard play and the screen reader look
// at every frame, each list in tree order. They are found by one walk of the
// tree each time its make-up changes (Scene::generation) rather than by
// walking the whole scene several times a frame; what varies while the
// make-up stays the same (activity, pictures, texts, pending removals) is
// read from the objects themselves as they are asked about.
class AccessibleObjects {
public:
    AccessibleObjects() = default;
    explicit AccessibleObjects(const Scene& scene) { follow(scene); }

    // Finds the objects again if the scene's make-up changed since the last call.
    void follow(const Scene& scene);
    // Whether the lists are those of the scene as it is made up now.
    [[nodiscard]] bool follows(const Scene& scene) const;

    // Said as they come into view, or screens that open.
    [[nodiscard]] const std::vector<ObjectId>& announced() const { return announced_; }
    [[nodiscard]] const std::vector<ObjectId>& check_boxes() const { return check_boxes_; }
    // Switches (whose picture says their state) and objects said when they become usable.
    [[nodiscard]] const std::vector<ObjectId>& controls() const { return controls_; }
    // Those that could take a press: buttons, colliders, panels, pictures answered by a place.
    [[nodiscard]] const std::vector<ObjectId>& pressable() const { return pressable_; }

    // A check box's state: checked while the first shown object named as its
    // mark is not about to go; nothing for other objects.
    [[nodiscard]] std::optional<bool> check_state(const Scene& scene, const SceneObject& object) const;
    // The labels of the marks shown beside an object, joined by commas; empty when none.
    [[nodiscard]] std::string notes_on(const Scene& scene, const SceneObject& object) const;

private:
    // A check box and the objects of the tree named as its mark.
    struct MarkNames {
        ObjectId box{no_object};
        std::vector<ObjectId> named;
    };

    const Scene* scene_{nullptr};
    std::uint64_t generation_{0};
    std::vector<ObjectId> announced_;
    std::vector<ObjectId> check_boxes_;
    std::vector<MarkNames> marks_;
    std::vector<ObjectId> controls_;
    std::vector<ObjectId> notes_;  // marks that note another object
    std::vector<ObjectId> pressable_;
};

} // namespace pediachir
