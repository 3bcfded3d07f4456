#pragma once

#include "engine/script.hpp"
#include "headless_platform.hpp"
#include "session/session.hpp"
#include "trace.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace pediachir {

// The headless game: a scene driven by a script at a fixed frame rate, every
// event written to a trace. The base of our tests.
class Simulator {
public:
    struct Options {
        std::filesystem::path assets;
        std::optional<std::filesystem::path> settings_file;  // in memory when absent
        int fps{60};
        std::uint64_t seed{Random::default_seed};  // the order of the check boxes
        bool reduced_motion{false};                 // played as for a learner who asked for less motion
    };
    Simulator(const Options& options, std::ostream& trace_out);
    ~Simulator();

    // Fills the store before the first scene.
    void preset(const std::string& key, std::int32_t value) { raw_settings_->set(key, value); }
    // Loads the first scene; an error when it is unknown or broken.
    std::optional<std::string> start(const std::string& scene);
    // Plays a script to its end; throws ScriptError on a line that cannot be carried out.
    void play(std::vector<ScriptLine> lines);
    void run_frames(int count, const InputFrame& input = {});
    void dump();
    // Flushes the trace; why it could not be written, if it could not.
    [[nodiscard]] std::optional<std::string> finish_trace();
    // One frame of the game with keyboard play and what a screen reader says, traced.
    void frame(const InputFrame& input);

    [[nodiscard]] Game& game() { return session_->game(); }
    [[nodiscard]] KeyboardPlay& keyboard() { return session_->keyboard(); }
    // What the page would mirror of the screen now (engine/screen_description.hpp).
    [[nodiscard]] nlohmann::json describe_screen();
    [[nodiscard]] SettingsStore& settings() { return *raw_settings_; }
    // What the front-ends would draw now.
    [[nodiscard]] std::vector<DrawCommand> draw_list() const { return session_->draw_list(); }
    [[nodiscard]] HeadlessPlatform& platform() { return platform_; }
    [[nodiscard]] double dt() const { return 1.0 / fps_; }

private:
    int fps_;
    // Declared before the trace, whose clock reads it: the settings file can
    // log while it opens, before the session exists. Made in the constructor's
    // body and ended first in the destructor, since it plays on what follows.
    std::unique_ptr<Session> session_;
    Trace trace_;
    TraceLog log_;
    HeadlessPlatform platform_;
    // The store itself, under the traced one that the session plays on: a
    // preset and a dump leave no settings event in the trace.
    std::unique_ptr<SettingsStore> raw_settings_;
};

} // namespace pediachir
