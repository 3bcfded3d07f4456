#pragma once

#include "engine/component.hpp"

namespace pediachir {

class ComponentRegistry;
class SettingsStore;

// What the reset scene leaves in the store: no score, the sound on. A front-end
// that starts a first run on the home screen directly writes the same.
void write_first_run_settings(SettingsStore& store);

// The reset scene's controller: clears every stored score, turns the sound on
// and goes back to the home scene.
class InitialiseData final : public ComponentBase<InitialiseData> {
public:
    std::string_view class_name() const override { return "InitialiseData"; }
    void start() override;
};

void register_initialise_data(ComponentRegistry& registry);

} // namespace pediachir
