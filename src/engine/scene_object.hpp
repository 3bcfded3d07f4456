#pragma once

#include "accessibility.hpp"
#include "animator.hpp"
#include "types.hpp"
#include "widgets.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

class Component;

// A named, tagged object of the scene tree (or of a template, a stored object
// outside the scene). Its position is kept relative to its parent.
class SceneObject {
public:
    SceneObject(ObjectId id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] ObjectId id() const { return id_; }

    std::string name;
    std::string tag{"Untagged"};
    bool active{true};
    Position local_position;
    Size size;

    std::optional<SpriteDisplay> sprite;
    std::optional<TextLabel> text;
    std::optional<Shape> shape;
    std::optional<Button> button;
    std::optional<Collider> collider;
    std::optional<Animator> animator;
    std::optional<AudioSource> audio_source;
    bool blocks_pointer{false};  // a panel that keeps presses from buttons beneath it
    Accessible access;

    std::vector<std::unique_ptr<Component>> components;

    // Set by the tree.
    ObjectId parent{no_object};
    std::vector<ObjectId> children;
    bool survives_scene_loads{false};
    bool in_template{false};
    std::string template_name;  // the template this object was copied from, if any
    Pose pose;                  // what its animation adds when it is drawn

private:
    ObjectId id_;
};

} // namespace pediachir
