#include "condition_scenes.hpp"
#include "pathology_quiz.hpp"

namespace pediachir {

// Intussusception: the baby boy, turned to face the viewer; its own feedback frame position is a sheet value.
class Script_SceneInvaginationIntestinale final : public QuizScene<Script_SceneInvaginationIntestinale> {
public:
    explicit Script_SceneInvaginationIntestinale(const ComponentContext& context)
        : QuizScene(context, {.class_name = "Script_SceneInvaginationIntestinale",
                              .pathologie = "InvaginationIntestinale",
                              .figure_field = "BebeGarconObj",
                              .figure_kind = RefKind::Object,
                              .animator_field = "animBebeGarcon",
                              .box_states = 7,
                              .reacting_boxes = 7,
                              .has_beacon_field = true}) {}
};

void register_invagination_intestinale(ComponentRegistry& registry) {
    register_quiz<Script_SceneInvaginationIntestinale>(registry, "Script_SceneInvaginationIntestinale");
}

} // namespace pediachir
