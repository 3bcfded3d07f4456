#pragma once

#include "engine/references.hpp"

namespace pediachir {

class Game;
class ScriptAudioSource;

// The scene's sound player behind a controller's reference; NotFound when it is gone.
ScriptAudioSource& sound_player_of(const Game& game, ComponentRef ref);

} // namespace pediachir
