/*
 * Fills one component registry with the game's classes, using a single search of the assets whose
 * shared result goes to the condition scenes and the home scene, then back to the caller.
 */
#include "game_components.hpp"

#include "home/script_scene_accueil.hpp"
#include "pathology/pathology_quiz.hpp"
#include "services/script_audio_source.hpp"
#include "services/services.hpp"

namespace pediachir {

// `found` is dereferenced here, so it must not be null.
void register_game_components(ComponentRegistry& registry, std::shared_ptr<const FoundConditions> found) {
    register_sound_player(registry);
    register_condition_scenes(registry, *found);
    register_home_scene(registry, found);
    register_services(registry);
}

std::shared_ptr<const FoundConditions> register_game(ComponentRegistry& registry, const std::filesystem::path& assets) {
    auto found = find_conditions(assets);
    register_game_components(registry, found);
    return found;
}

} // namespace pediachir
