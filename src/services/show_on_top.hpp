#pragma once

namespace pediachir {

class Scene;
class SceneObject;

// Shows a panel over everything already in the scene, as an overlay: a root
// object moves to the end of the drawing order (copies made since the scene
// loaded would otherwise cover it). A child keeps its place under its parent.
void show_on_top(Scene& scene, SceneObject& panel);

} // namespace pediachir
