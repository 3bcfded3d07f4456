#pragma once

#include "engine/log.hpp"
#include "engine/platform_services.hpp"

namespace pediachir {

// The browser backend: sound through WebAudio, the display mode through the
// Fullscreen API, the web link and quitting through the hosting page, which
// also passes answered questions on to a learning platform when there is one.
class WebPlatform final : public PlatformServices {
public:
    void play_sound(const std::string& clip, float volume, std::string_view operation) override;
    void set_display_mode(DisplayMode mode) override;
    void quit() override;
    void evaluate_script(const std::string& script) override;
    void scene_loaded(const std::string& name) override;
    void question_answered(const AnsweredQuestion& answer) override;
    [[nodiscard]] bool reduced_motion() const override;
};

// The debug log goes to the browser's console.
class ConsoleLog final : public Log {
public:
    void write(const std::string& line) override;
    void debug(const std::string& line) override;
};

} // namespace pediachir
