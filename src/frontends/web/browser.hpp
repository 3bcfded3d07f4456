#pragma once

#include "engine/answered_question.hpp"

#include <cstdint>
#include <optional>
#include <string>

// The calls the game makes into its hosting page (web/js/host.js): each one
// forwards to the page's `host` object given to the module at start-up.
namespace pediachir::browser {

void play_sound(const std::string& clip, float volume);
void request_fullscreen(bool fullscreen);
void quit();
void evaluate_script(const std::string& script);
void scene_loaded(const std::string& name);
void log(const std::string& line);
void debug_log(const std::string& line);
void question_answered(const AnsweredQuestion& answer);
// The conditions found, as JSON, once at start: the page grades each of them.
void conditions_found(const std::string& json);

// Screen-reader side: a text to say now, and the screen's description (JSON) when it changed.
void announce(const std::string& text);
void describe_screen(const std::string& json);
// The browser's prefers-reduced-motion, as it is now.
[[nodiscard]] bool reduced_motion();

void new_string(int id, const std::string& text);
void draw(const float* commands, int count, bool changed);

enum class Storage { Available, Refused };
[[nodiscard]] Storage storage_state();
// The stored settings as a JSON object; nothing when no settings were ever stored.
[[nodiscard]] std::optional<std::string> storage_read();
// One change of the store, which the page merges into what is stored now
// (another tab may have stored other scores since); false when the browser
// refused it (the page keeps it and tries again).
[[nodiscard]] bool storage_set(const std::string& key, std::int32_t value);
[[nodiscard]] bool storage_delete_all();
[[nodiscard]] bool storage_keep_aside(const std::string& text);

} // namespace pediachir::browser
