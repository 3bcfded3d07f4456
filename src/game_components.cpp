#include "game_components.hpp"

#include "pathology/condition_scenes.hpp"
#include "services/script_audio_source.hpp"

namespace pediachir {

void register_game_components(ComponentRegistry& registry) {
    register_sound_player(registry);
    register_condition_scenes(registry);
}

} // namespace pediachir
