#pragma once

namespace pediachir {

class ComponentRegistry;

// The shared services beside the sound player: display mode, information
// panel, quitting, the web link, the reset scene and the survive-loads marker.
void register_services(ComponentRegistry& registry);

} // namespace pediachir
