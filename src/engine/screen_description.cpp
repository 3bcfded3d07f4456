/*
 * Builds the JSON mirror of the screen from a single list of press targets. Each target becomes a
 * control, in the order press_targets gives, and the same list then goes to screen_document, which
 * leaves the texts of those objects out, so that nothing is announced twice.
 */
#include "screen_description.hpp"

#include "announcer.hpp"
#include "game.hpp"
#include "keyboard_play.hpp"
#include "screen_document.hpp"

namespace pediachir {

nlohmann::json describe_screen(const Game& game, const KeyboardPlay& play, const Announcer& announcer,
                               const PictureReadings& readings) {
    const Scene& scene = game.scene();
    const AccessibleObjects objects(scene);
    nlohmann::json controls = nlohmann::json::array();
    const std::vector<PressTarget> targets = press_targets(game);
    for (const PressTarget& t : targets) {
        const SceneObject& o = *scene.get(t.object);
        nlohmann::json c = {{"id", t.object}, {"name", object_name(scene, o)}};
        const auto checked = objects.check_state(scene, o);
        // A check state wins over an aim. The test is whether a state exists, so an unticked box
        // is still a "checkbox", with "checked" false.
        c["role"] = checked ? "checkbox" : t.aim ? "picture" : "button";
        if (checked) c["checked"] = *checked;
        if (const std::string state = switch_state(o); !state.empty()) c["state"] = state;
        if (t.aim && o.access.aim && !o.access.aim->role.empty()) c["role_description"] = o.access.aim->role;
        if (const std::string notes = objects.notes_on(scene, o); !notes.empty()) c["notes"] = notes;
        c["focused"] = t.object == play.focused() && play.ring_shown();
        controls.push_back(std::move(c));
    }
    return {{"question", announcer.question()}, {"controls", controls}, {"document", screen_document(game, readings, targets)}};
}

} // namespace pediachir
