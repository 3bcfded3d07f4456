#include "condition_scenes.hpp"
#include "pathology_quiz.hpp"

namespace pediachir {

// Intestinal occlusion: the little girl, who opens her arms; its own beacon position is a sheet value.
class Script_SceneOcclusionIntestinale final : public QuizScene<Script_SceneOcclusionIntestinale> {
public:
    explicit Script_SceneOcclusionIntestinale(const ComponentContext& context)
        : QuizScene(context, {.class_name = "Script_SceneOcclusionIntestinale",
                              .pathologie = "OcclusionIntestinale",
                              .figure_field = "PetiteFilleObj",
                              .figure_kind = RefKind::Object,
                              .animator_field = "animPetiteFille",
                              .box_states = 7,
                              .reacting_boxes = 7,
                              .has_beacon_field = true}) {}
};

void register_occlusion_intestinale(ComponentRegistry& registry) {
    register_quiz<Script_SceneOcclusionIntestinale>(registry, "Script_SceneOcclusionIntestinale");
}

} // namespace pediachir
