#pragma once

#include "game.hpp"

#include <nlohmann/json.hpp>

namespace pediachir {

// The state of the running scene as the simulator's "dump" event shows it:
// every object (shown or not) and every component with all its fields.
nlohmann::ordered_json dump_scene(const Game& game);
nlohmann::ordered_json dump_fields(const Game& game, Component& component);

} // namespace pediachir
