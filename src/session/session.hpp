#pragma once

#include "engine/announcer.hpp"
#include "engine/component_registry.hpp"
#include "engine/draw_list.hpp"
#include "engine/game.hpp"
#include "engine/input.hpp"
#include "engine/keyboard_play.hpp"
#include "engine/log.hpp"
#include "engine/picture_reading.hpp"
#include "engine/platform_services.hpp"
#include "engine/scene_loader.hpp"
#include "engine/settings_store.hpp"
#include "engine/types.hpp"
#include "pathology/found_conditions.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// Whether the settings store already held the learner's settings when the
// front-end opened it: a first run opens the reset scene, which writes the defaults.
enum class StoredSettings { Found, None };

// What one frame changed that a front-end passes on to the learner.
struct SessionFrame {
    // What a screen reader is told; empty when nothing is new.
    std::string said;
    // The object the keyboard focus went to (no_object: none), when it moved.
    std::optional<ObjectId> focus;
    // The question in view (empty: none), when another came or it went: the
    // desktop names its window after it.
    std::optional<std::string> question;
};

// The game put together on the engine, as every front-end drives it: the
// game's components, the scene files, the settings, keyboard play and what a
// screen reader is told. The front-end brings its log, its platform services
// and its settings store, then calls `step` once per frame.
class Session {
public:
    struct Services {
        std::filesystem::path assets;
        std::unique_ptr<SettingsStore> settings;
        Log& log;
        PlatformServices& platform;
        StoredSettings stored{StoredSettings::None};
        // The conditions found under `assets`, when the front-end has read
        // them already (for its settings store's ranges); else read here.
        std::shared_ptr<const FoundConditions> conditions{};
        // What chance starts from (the order of the check boxes): the same
        // seed gives the same play.
        std::uint64_t seed{Random::default_seed};
    };
    explicit Session(Services services);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The values the game keeps in its settings, for a settings file to check when it opens.
    static std::vector<SettingRange> setting_ranges(const FoundConditions& conditions);

    // The scene that deletes every score and writes the defaults.
    static constexpr const char* reset_scene = "0Initialise";
    static constexpr const char* home_scene = "Accueil";
    // The scene a run opens when none is asked for: "Accueil", or the reset
    // scene "0Initialise" when nothing was stored yet.
    [[nodiscard]] static std::string first_scene(StoredSettings stored);
    [[nodiscard]] std::string first_scene() const { return first_scene(stored_); }
    // Why a scene cannot open, before a session exists: the desktop says so
    // before it opens a window or a sound device.
    [[nodiscard]] static std::optional<std::string> unavailable(const std::filesystem::path& assets,
                                                                const std::string& scene);
    // Loads the first scene at once; why it cannot, in one line.
    std::optional<std::string> start(const std::string& scene);
    // One frame of `dt` seconds: keyboard play turns its keys into presses,
    // the game runs its frame, then keyboard play and the announcer follow
    // what the frame changed.
    SessionFrame step(double dt, const InputFrame& input);
    // What to draw now: the scene, with the focus ring and the crosshair over it.
    [[nodiscard]] std::vector<DrawCommand> draw_list() const;

    [[nodiscard]] Game& game() { return game_; }
    [[nodiscard]] KeyboardPlay& keyboard() { return keyboard_; }
    [[nodiscard]] const Announcer& announcer() const { return announcer_; }
    // The summary sheets' texts, read from the drawings under assets/readings/.
    [[nodiscard]] const PictureReadings& readings() const { return readings_; }
    [[nodiscard]] const SceneLoader& loader() const { return loader_; }
    [[nodiscard]] SettingsStore& settings() { return *settings_; }
    // Every sheet found, those that do not read included.
    [[nodiscard]] const FoundConditions& conditions() const { return *conditions_; }
    // The conditions' score keys and titles in JSON, for a page that grades each of them.
    [[nodiscard]] std::string conditions_for_page() const;

private:
    std::shared_ptr<const FoundConditions> conditions_;
    ComponentRegistry registry_;
    SceneLoader loader_;
    std::unique_ptr<SettingsStore> settings_;
    StoredSettings stored_;
    Game game_;
    KeyboardPlay keyboard_;
    Announcer announcer_;
    PictureReadings readings_;
    ObjectId focus_{no_object};
    std::string question_;
};

} // namespace pediachir
