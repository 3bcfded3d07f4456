#include "condition_scenes.hpp"
#include "pathology_quiz.hpp"

namespace pediachir {

// Pyloric stenosis: the baby boy; five reacting boxes; the location question stays until the definition question opens (a sheet value).
class Script_SceneStenoseDuPylore final : public QuizScene<Script_SceneStenoseDuPylore> {
public:
    explicit Script_SceneStenoseDuPylore(const ComponentContext& context)
        : QuizScene(context, {.class_name = "Script_SceneStenoseDuPylore",
                              .pathologie = "StenoseDuPylore",
                              .figure_field = "BebeGarconObj",
                              .figure_kind = RefKind::Object,
                              .animator_field = "animBebeGarcon",
                              .box_states = 6,
                              .reacting_boxes = 5,
                              .has_beacon_field = true}) {}
};

void register_stenose_du_pylore(ComponentRegistry& registry) {
    register_quiz<Script_SceneStenoseDuPylore>(registry, "Script_SceneStenoseDuPylore");
}

} // namespace pediachir
