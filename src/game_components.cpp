#include "game_components.hpp"

#include "home/script_scene_accueil.hpp"
#include "pathology/pathology_quiz.hpp"
#include "services/script_audio_source.hpp"
#include "services/services.hpp"

namespace pediachir {

void register_game_components(ComponentRegistry& registry) {
    register_sound_player(registry);
    register_condition_scenes(registry);
    register_home_scene(registry);
    register_services(registry);
}

} // namespace pediachir
