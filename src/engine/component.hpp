#pragma once

#include "fields.hpp"
#include "types.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace pediachir {

class Game;
class Scheduler;
class SceneObject;

// A behaviour attached to a scene object and driven by the frame loop:
// wake-up as its object is created, scene-start once before its first frame,
// then one per-frame call per frame while its object is shown.
class Component {
public:
    virtual ~Component() = default;

    [[nodiscard]] virtual std::string_view class_name() const = 0;
    virtual void fields(FieldVisitor&) {}
    virtual void wake() {}
    virtual void start() {}
    virtual void update() {}
    [[nodiscard]] virtual std::unique_ptr<Component> clone() const = 0;

    [[nodiscard]] Game& game() const { return *game_; }
    [[nodiscard]] ObjectId object_id() const { return object_; }
    [[nodiscard]] SceneObject& object() const;

    // What a timed sequence of this component needs (see Sequence).
    [[nodiscard]] Scheduler& scheduler() const;
    [[nodiscard]] ObjectId owner_id() const { return object_; }
    [[nodiscard]] std::string sequence_label() const { return std::string(class_name()); }

private:
    friend class Game;
    Game* game_{nullptr};
    ObjectId object_{no_object};
    bool woken_{false};
    bool started_{false};
};

template <class Derived>
class ComponentBase : public Component {
public:
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        return copy;
    }
};

} // namespace pediachir
