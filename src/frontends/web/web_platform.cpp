/*
 * Hands platform services and log lines straight to functions in the browser namespace; neither
 * class keeps state here, so nothing in these methods depends on an earlier call.
 */
#include "web_platform.hpp"

#include "browser.hpp"

namespace pediachir {

// The operation name is dropped: the browser is given the clip and its volume.
void WebPlatform::play_sound(const std::string& clip, float volume, std::string_view) {
    browser::play_sound(clip, volume);
}

// A mode other than Fullscreen passes false.
void WebPlatform::set_display_mode(DisplayMode mode) { browser::request_fullscreen(mode == DisplayMode::Fullscreen); }

void WebPlatform::quit() { browser::quit(); }

void WebPlatform::evaluate_script(const std::string& script) { browser::evaluate_script(script); }

void WebPlatform::scene_loaded(const std::string& name) { browser::scene_loaded(name); }

void WebPlatform::question_answered(const AnsweredQuestion& answer) {
    browser::question_answered(answer);
}

void ConsoleLog::write(const std::string& line) { browser::log(line); }
void ConsoleLog::debug(const std::string& line) { browser::debug_log(line); }

bool WebPlatform::reduced_motion() const { return browser::reduced_motion(); }

} // namespace pediachir
