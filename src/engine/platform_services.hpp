#pragma once

#include "answered_question.hpp"

#include <string>
#include <string_view>

namespace pediachir {

enum class DisplayMode { Fullscreen, Windowed };

// What a backend does for the game beyond drawing and input.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // A one-shot that may overlap the sounds already playing. `operation`
    // names the play operation that asked for it, for traces.
    virtual void play_sound(const std::string& clip, float volume, std::string_view operation) = 0;
    // The scene's audio source changed its volume: sounds still playing follow it.
    virtual void set_sound_volume(float /*volume*/) {}
    virtual void set_display_mode(DisplayMode mode) = 0;
    virtual void quit() = 0;
    // Hands the hosting web page a script to evaluate; elsewhere the backend
    // decides what the request means.
    virtual void evaluate_script(const std::string& script) = 0;
    // The address behind the web link, for backends that open it themselves.
    virtual void open_address(const std::string& /*address*/) {}
    virtual void scene_loaded(const std::string& /*name*/) {}
    // The learner asked for less motion (the browser's prefers-reduced-motion,
    // the desktop's option): what blinks holds still instead.
    [[nodiscard]] virtual bool reduced_motion() const { return false; }
    // A quiz question was answered; backends that report to a learning
    // platform pass it on, the others may ignore it.
    virtual void question_answered(const AnsweredQuestion& /*answer*/) {}
};

} // namespace pediachir
