#pragma once

#include "engine/log.hpp"
#include "engine/platform_services.hpp"
#include "sound_player.hpp"

#include <SDL.h>

#include <utility>

namespace pediachir {

// What the game asks of the desktop: sounds, the window's display mode,
// quitting, and the web link opened in the system's browser.
class DesktopPlatform final : public PlatformServices {
public:
    DesktopPlatform(SDL_Window& window, SoundPlayer& sounds, Log& log) : window_(window), sounds_(sounds), log_(log) {}

    void play_sound(const std::string& clip, float volume, std::string_view operation) override;
    void set_sound_volume(float volume) override { sounds_.set_playing_volume(volume); }
    void set_display_mode(DisplayMode mode) override;
    void quit() override { quit_requested_ = true; }
    void evaluate_script(const std::string& script) override;
    void open_address(const std::string& address) override;
    void scene_loaded(const std::string& name) override;
    [[nodiscard]] bool reduced_motion() const override { return reduced_motion_; }
    // The learner's --reduced-motion.
    void reduce_motion() { reduced_motion_ = true; }

    [[nodiscard]] bool quit_requested() const { return quit_requested_; }
    // True once after a scene load: the loop draws again before it idles.
    bool take_scene_change() { return std::exchange(scene_changed_, false); }

private:
    SDL_Window& window_;
    SoundPlayer& sounds_;
    Log& log_;
    bool quit_requested_{false};
    bool scene_changed_{false};
    bool reduced_motion_{false};
};

} // namespace pediachir
