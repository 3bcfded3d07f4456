#include "game_components.hpp"

namespace pediachir {

void register_game_components(ComponentRegistry& /*registry*/) {}

} // namespace pediachir
