#include "initialise_data.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"

namespace pediachir {

void InitialiseData::start() {
    SettingsStore& store = game().settings();
    store.delete_all();
    store.set("Volume", 1);
    game().request_scene_load("Accueil");
}

void register_initialise_data(ComponentRegistry& registry) { registry.add<InitialiseData>("InitialiseData"); }

} // namespace pediachir
