#pragma once

#include "types.hpp"

#include <string>

namespace pediachir {

// What a reference field points at; the scene loader checks that the object
// it names carries what the kind needs.
enum class RefKind {
    Object,         // a scene object
    Template,       // a stored object outside the scene, copied on demand
    Button,         // a scene object with a button
    Text,           // a scene object with a text label
    Animator,       // a scene object with an animation controller
    SpriteDisplay,  // a scene object with a sprite display
    AudioSource,    // a scene object with an audio source
};

// A handle to an object: it stays valid after the object is removed, and
// resolving it then yields nothing.
struct ObjectRef {
    ObjectId id{no_object};
    [[nodiscard]] bool empty() const { return id == no_object; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// A component of a given class on an object.
struct ComponentRef {
    ObjectId object{no_object};
    [[nodiscard]] bool empty() const { return object == no_object; }
};

} // namespace pediachir
