#pragma once

#include "engine/component.hpp"

namespace pediachir {

class ComponentRegistry;

// Keeps its object (a root of the scene) alive when another scene is loaded.
class ScriptDontDestroyThisObject final : public ComponentBase<ScriptDontDestroyThisObject> {
public:
    std::string_view class_name() const override { return "ScriptDontDestroyThisObject"; }
    void wake() override;
};

void register_dont_destroy(ComponentRegistry& registry);

} // namespace pediachir
