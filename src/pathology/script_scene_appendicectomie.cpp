/*
 * Sets up the appendicectomy question scene by configuration alone. The class overrides nothing,
 * so all behaviour comes from QuizScene, which receives the figure's field names, its reference
 * kind and the box counts through the constructor.
 */
#include "condition_scenes.hpp"
#include "pathology_quiz.hpp"

namespace pediachir {

// The reference scene: the engine as it stands, around the figure "Femme".
class Script_SceneAppendicectomie final : public QuizScene<Script_SceneAppendicectomie> {
public:
    explicit Script_SceneAppendicectomie(const ComponentContext& context)
        : QuizScene(context, {.class_name = "Script_SceneAppendicectomie",
                              .pathologie = "Appendicectomie",
                              .figure_field = "FemmeObj",
                              .figure_kind = RefKind::Object,
                              .animator_field = "animFemme",
                              .box_states = 7,
                              .reacting_boxes = 7,
                              .has_beacon_field = true}) {}
};

void register_appendicectomie(ComponentRegistry& registry) {
    // This string repeats class_name above; change both together.
    register_quiz<Script_SceneAppendicectomie>(registry, "Script_SceneAppendicectomie");
}

} // namespace pediachir
