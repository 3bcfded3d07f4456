#include "script_dont_destroy_this_object.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"

namespace pediachir {

void ScriptDontDestroyThisObject::wake() {
    SceneObject& self = object();
    self.survives_scene_loads = true;
    // A scene load keeps whole root subtrees only; say so rather than lose the object silently.
    if (self.parent != no_object)
        game().log("ScriptDontDestroyThisObject : « " + self.name +
                   " » n'est pas à la racine de la scène, il disparaîtra au prochain chargement");
}

void register_dont_destroy(ComponentRegistry& registry) {
    registry.add<ScriptDontDestroyThisObject>("ScriptDontDestroyThisObject");
}

} // namespace pediachir
