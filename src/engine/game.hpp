#pragma once

#include "camera.hpp"
#include "component.hpp"
#include "component_registry.hpp"
#include "input.hpp"
#include "log.hpp"
#include "pick.hpp"
#include "platform_services.hpp"
#include "random.hpp"
#include "references.hpp"
#include "scene.hpp"
#include "scene_loader.hpp"
#include "scheduler.hpp"
#include "settings_store.hpp"

#include <optional>
#include <string>

namespace pediachir {

// The frame loop and everything a component reaches: the scene, time,
// input, picking, sound, settings, scene loads. One frame runs, in order:
// wake-up and scene-start of new components, button clicks, per-frame calls,
// due timers and sequences, animations, removals, then a pending scene load.
class Game {
public:
    Game(const ComponentRegistry& registry, SceneLoader& loader, SettingsStore& settings, Log& log,
         PlatformServices& platform);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads a scene at once (at start-up); an error leaves the game as it was.
    std::optional<SceneFileError> load_scene_now(const std::string& name);
    void frame(double dt, const InputFrame& input);

    // --- For components ---------------------------------------------------
    [[nodiscard]] Scene& scene() { return scene_; }
    [[nodiscard]] const Scene& scene() const { return scene_; }
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] const InputFrame& input() const { return input_; }
    [[nodiscard]] Camera& camera() { return camera_; }
    [[nodiscard]] const Camera& camera_const() const { return camera_; }
    [[nodiscard]] SettingsStore& settings() { return settings_; }
    [[nodiscard]] PlatformServices& platform() { return platform_; }
    [[nodiscard]] const ComponentRegistry& registry() const { return registry_; }
    [[nodiscard]] Random& random() { return random_; }
    void log(const std::string& line) { log_.write(line); }
    void debug(const std::string& line) { log_.debug(line); }

    // The topmost collider under the pointer when this frame's press went
    // down, picked once for every component: what one of them changes while
    // handling the press (a panel it closes) does not change what the others
    // see of the same press. Empty in a frame without a press.
    [[nodiscard]] std::optional<PickHit> pick_pointer() const { return press_pick_; }
    [[nodiscard]] std::optional<PickHit> pick_at(WorldPoint p) const;
    // The topmost object that takes presses away from what lies beneath (a
    // button or a blocking panel), for the button widgets.
    [[nodiscard]] SceneObject* pointer_target_at(WorldPoint p) const;

    // Copies a template (its components wake at once); NotFound when the
    // reference is empty or its template is gone.
    SceneObject& copy(ObjectRef original, Position at);
    void remove(ObjectId id) { scene_.remove_later(id); }
    void remove_after(ObjectId id, double seconds);
    void request_scene_load(const std::string& name) { pending_load_ = name; }

    template <class T>
    T* first_component() const {
        T* found = nullptr;
        scene_.walk([&](SceneObject& o) {
            if (found) return;
            for (auto& c : o.components)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    return;
                }
        });
        return found;
    }
    [[nodiscard]] Component* first_component_of_class(std::string_view class_name) const;
    // The first component of that class, or of a class that answers to that role.
    [[nodiscard]] Component* first_component_answering(const std::string& name) const;

    // For drawing buttons in their state.
    [[nodiscard]] ObjectId pressed_button() const { return pressed_button_; }
    [[nodiscard]] ObjectId hovered_button() const;

    [[nodiscard]] std::uint64_t frame_count() const { return frame_count_; }
    // True while a shown animation still moves: the screen changes without input.
    [[nodiscard]] bool animating() const;
    [[nodiscard]] bool has_pending_load() const { return pending_load_.has_value(); }

private:
    void attach(SceneObject& root);
    void wake_and_start_new();
    void handle_buttons();
    void run_updates();
    void advance_animations(double dt);
    void flush_removals();
    void apply_pending_load();
    void click(SceneObject& button_object);
    void guarded(const std::string& where, const std::function<void()>& step);

    const ComponentRegistry& registry_;
    SceneLoader& loader_;
    SettingsStore& settings_;
    Log& log_;
    PlatformServices& platform_;
    Scheduler scheduler_;
    Scene scene_;
    Camera camera_;
    Random random_;
    InputFrame input_;
    double time_{0};
    std::uint64_t frame_count_{0};
    ObjectId pressed_button_{no_object};
    std::optional<PickHit> press_pick_;
    std::optional<std::string> pending_load_;
};

} // namespace pediachir
