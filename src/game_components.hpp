#pragma once

#include "pathology/found_conditions.hpp"
#include "engine/component_registry.hpp"

#include <filesystem>
#include <memory>

namespace pediachir {

// Every component class of the game, for the scene files to name: the
// services, the home controller and a quiz controller per condition found
// under `assets`. Returns the conditions found, sheets that do not read included.
std::shared_ptr<const FoundConditions> register_game(ComponentRegistry& registry, const std::filesystem::path& assets);

// The same with conditions already found.
void register_game_components(ComponentRegistry& registry, std::shared_ptr<const FoundConditions> found);

} // namespace pediachir
