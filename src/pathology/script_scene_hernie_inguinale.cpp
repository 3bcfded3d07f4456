#include "condition_scenes.hpp"
#include "pathology_quiz.hpp"

#include "platform/game.hpp"
#include "platform/not_found.hpp"

namespace pediachir {

// Inguinal hernia: the figure comes from a template copied at scene start,
// it stays through the location feedback (whose badge comes before its
// sound) and leaves when the definition question opens; five reacting boxes,
// no beacon. The figure's timing and the hiding of the location question are
// sheet values.
class Script_SceneHernieInguinale final : public QuizScene<Script_SceneHernieInguinale> {
public:
    explicit Script_SceneHernieInguinale(const ComponentContext& context)
        : QuizScene(context, {.class_name = "Script_SceneHernieInguinale",
                              .pathologie = "HernieInguinale",
                              .figure_field = "Femme",
                              .figure_kind = RefKind::Template,
                              .animator_field = "animFemme",
                              .box_states = 6,
                              .reacting_boxes = 5,
                              .has_beacon_field = false}) {}

protected:
    void TakeFigure() override { TakeFigureFromTemplate("modèle de la figure « Femme »"); }

    bool FeedbackSoundBeforeBadge() const override { return false; }
};

void register_hernie_inguinale(ComponentRegistry& registry) {
    register_quiz<Script_SceneHernieInguinale>(registry, "Script_SceneHernieInguinale");
}

} // namespace pediachir
