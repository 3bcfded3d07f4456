#pragma once

#include "engine/component_registry.hpp"

namespace pediachir {

// Every component class of the game, for the scene files to name.
void register_game_components(ComponentRegistry& registry);

} // namespace pediachir
