#pragma once

#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/log.hpp"
#include "engine/platform_services.hpp"
#include "engine/scene_loader.hpp"
#include "engine/settings_store.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pediachir::testing {

class RecordingLog final : public Log {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class RecordingPlatform final : public PlatformServices {
public:
    void play_sound(const std::string& clip, float volume, std::string_view op) override {
        sounds.push_back({clip, volume, std::string(op)});
    }
    void set_display_mode(DisplayMode m) override { modes.push_back(m); }
    void quit() override { ++quits; }
    void evaluate_script(const std::string& s) override { scripts.push_back(s); }
    void scene_loaded(const std::string& n) override { loads.push_back(n); }
    [[nodiscard]] bool reduced_motion() const override { return less_motion; }

    struct Sound {
        std::string clip;
        float volume;
        std::string op;
    };
    std::vector<Sound> sounds;
    bool less_motion{false};  // the learner asked for less motion
    std::vector<DisplayMode> modes;
    int quits{0};
    std::vector<std::string> scripts;
    std::vector<std::string> loads;
};

// A game on a given assets folder with an in-memory store, driven by hand at 60 frames a second.
class TestGame {
public:
    explicit TestGame(std::filesystem::path assets, std::function<void(ComponentRegistry&)> register_classes = {});
    // With classes that depend on the data under `assets` (the game's: `register_game`).
    TestGame(std::filesystem::path assets, std::function<void(ComponentRegistry&, const std::filesystem::path&)> register_classes);

    // Loads a scene and fails the test when it does not load.
    void load(const std::string& scene);
    void frames(int n, const InputFrame& input = {});
    void seconds(double s);
    // Presses at a world point: down in one frame, up in the next.
    void press(float x, float y);
    void press_object(const std::string& name);
    void key(const std::string& k);

    Game& game() { return *game_; }
    Scene& scene() { return game_->scene(); }
    SceneObject& object(const std::string& name);

    static constexpr double dt = 1.0 / 60.0;
    ComponentRegistry registry;
    MemorySettingsStore settings;
    RecordingLog log;
    RecordingPlatform platform;

private:
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<Game> game_;
};

std::filesystem::path fixtures();
std::filesystem::path game_assets();

} // namespace pediachir::testing
