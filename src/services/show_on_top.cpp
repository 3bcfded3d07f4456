/*
 * Activates a panel, then re-attaches a root one so it draws last.
 */
#include "show_on_top.hpp"

#include "engine/scene.hpp"

namespace pediachir {

void show_on_top(Scene& scene, SceneObject& panel) {
    panel.active = true;
    if (panel.parent == no_object) scene.set_parent(panel, nullptr);
}

} // namespace pediachir
