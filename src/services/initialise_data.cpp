/*
 * Empties the settings store, writes Volume as 1 and requests the scene "Accueil"; the wipe comes
 * first because it would erase the volume too.
 */
#include "initialise_data.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"

namespace pediachir {

void write_first_run_settings(SettingsStore& store) {
    store.delete_all();
    store.set("Volume", 1);
}

void InitialiseData::start() {
    write_first_run_settings(game().settings());
    game().request_scene_load("Accueil");
}

void register_initialise_data(ComponentRegistry& registry) { registry.add<InitialiseData>("InitialiseData"); }

} // namespace pediachir
