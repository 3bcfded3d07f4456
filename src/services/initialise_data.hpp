#pragma once

#include "engine/component.hpp"

namespace pediachir {

class ComponentRegistry;

// The reset scene's controller: clears every stored score, turns the sound on
// and goes back to the home scene.
class InitialiseData final : public ComponentBase<InitialiseData> {
public:
    std::string_view class_name() const override { return "InitialiseData"; }
    void start() override;
};

void register_initialise_data(ComponentRegistry& registry);

} // namespace pediachir
