/*
 * Assembles the game from its registry, loader, settings and scene runtime, and drives it frame by
 * frame. step sends input through the keyboard player into the game, then lets the keyboard player
 * and the announcer look at the result; focus_ and question_ hold what was last reported, so that
 * a change is passed on once. draw_list builds the picture from the state that step left.
 */
#include "session.hpp"

#include "game_components.hpp"
#include "game_settings.hpp"
#include "home/home_conditions.hpp"

namespace pediachir {

namespace {
ComponentRegistry game_registry(std::shared_ptr<const FoundConditions> conditions) {
    ComponentRegistry registry;
    register_game_components(registry, std::move(conditions));
    return registry;
}

// Each step of the crosshair gives a short sound, at the volume of the scene's
// sound player, so that it follows the mute switch.
void sound_crosshair_step(Game& game, ObjectId picture) {
    const SceneObject* aimed = game.scene().get(picture);
    if (!aimed || !aimed->access.aim || aimed->access.aim->sound.empty()) return;
    const AudioSource* source = nullptr;
    // The first shown object with an audio source sets the volume; with none, the step is silent.
    game.scene().walk_shown([&](SceneObject& o) {
        if (!source && o.audio_source) source = &*o.audio_source;
    });
    if (source) game.platform().play_sound(aimed->access.aim->sound, source->volume, "KeyboardPlay");
}
} // namespace

// Members are initialised in the order the class declares them, and later ones use earlier ones:
// registry_ needs conditions_, loader_ needs registry_, and game_ takes registry_, loader_ and
// settings_.
Session::Session(Services services)
    : conditions_(services.conditions ? std::move(services.conditions) : find_conditions(services.assets)),
      registry_(game_registry(conditions_)), loader_(services.assets, registry_), settings_(std::move(services.settings)),
      stored_(services.stored), game_(registry_, loader_, *settings_, services.log, services.platform),
      readings_(services.assets / "readings") {
    game_.random().reseed(services.seed);
}

std::vector<SettingRange> Session::setting_ranges(const FoundConditions& conditions) {
    return game_setting_ranges(conditions);
}

std::string Session::conditions_for_page() const { return pediachir::conditions_for_page(*conditions_); }

std::string Session::first_scene(StoredSettings stored) {
    return stored == StoredSettings::Found ? home_scene : reset_scene;
}

std::optional<std::string> Session::unavailable(const std::filesystem::path& assets, const std::string& scene) {
    // Whether a scene file can be opened does not depend on the components it names.
    const ComponentRegistry no_components;
    return SceneLoader(assets, no_components).unavailable(scene);
}

std::optional<std::string> Session::start(const std::string& scene) {
    // Asked first, so that a scene that cannot open is refused before the game starts loading it.
    if (auto why = loader_.unavailable(scene)) return why;
    if (auto error = game_.load_scene_now(scene)) return error->describe();
    return std::nullopt;
}

SessionFrame Session::step(double dt, const InputFrame& input) {
    game_.frame(dt, keyboard_.before_frame(game_, input));
    keyboard_.after_frame(game_);
    if (keyboard_.take_crosshair_step()) sound_crosshair_step(game_, keyboard_.focused());
    SessionFrame out;
    // Compared with the last reported focus: a move from object 4 to 7 sets out.focus, and the
    // next frame leaves it empty if the focus stays on 7.
    if (keyboard_.focused() != focus_) out.focus = focus_ = keyboard_.focused();
    out.said = announcer_.after_frame(game_, keyboard_);
    if (announcer_.question() != question_) out.question = question_ = announcer_.question();
    return out;
}

std::vector<DrawCommand> Session::draw_list() const {
    std::vector<DrawCommand> drawn = build_draw_list(game_);
    keyboard_.draw_over(game_, drawn);
    return drawn;
}

} // namespace pediachir
