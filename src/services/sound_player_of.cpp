/*
 * Resolves a component reference by its object alone: the first ScriptAudioSource among that
 * object's components is returned, and a missing object or player throws NotFound.
 */
#include "sound_player_of.hpp"

#include "engine/game.hpp"
#include "engine/not_found.hpp"
#include "script_audio_source.hpp"

namespace pediachir {

ScriptAudioSource& sound_player_of(const Game& game, ComponentRef ref) {
    SceneObject& o = require(game.scene().get(ref.object), "lecteur de sons absent");
    for (auto& c : o.components)
        if (auto* player = dynamic_cast<ScriptAudioSource*>(c.get())) return *player;
    throw NotFound("lecteur de sons absent de « " + o.name + " »");
}

} // namespace pediachir
