/*
 * Provides the adapters through which a simulated game reaches its trace: the platform, the log
 * and a wrapper around the settings store. Each turns calls into events on a Trace it holds by
 * reference, so events come out in the order of the calls. None of them owns that trace, and the
 * wrapper does not own its inner store either: both must outlive the adapters.
 */
#pragma once

#include "engine/log.hpp"
#include "engine/platform_services.hpp"
#include "engine/settings_store.hpp"
#include "trace.hpp"

#include <memory>

namespace pediachir {

// The headless backend: no window, no sound device; every request the game
// makes is written to the trace.
class HeadlessPlatform final : public PlatformServices {
public:
    explicit HeadlessPlatform(Trace& trace, bool reduced_motion = false) : trace_(trace), reduced_motion_(reduced_motion) {}
    void play_sound(const std::string& clip, float volume, std::string_view operation) override;
    void set_sound_volume(float volume) override;
    void set_display_mode(DisplayMode mode) override;
    void quit() override;
    void evaluate_script(const std::string& script) override;
    void scene_loaded(const std::string& name) override;
    void question_answered(const AnsweredQuestion& answer) override;
    [[nodiscard]] bool reduced_motion() const override { return reduced_motion_; }

    [[nodiscard]] bool quit_requested() const { return quit_; }

private:
    Trace& trace_;
    bool reduced_motion_;
    // Set by quit() and never cleared. Quitting stops nothing by itself: the frame in progress
    // runs on, and the caller reads the flag afterwards.
    bool quit_{false};
};

class TraceLog final : public Log {
public:
    explicit TraceLog(Trace& trace) : trace_(trace) {}
    void write(const std::string& line) override { trace_.event("log", {{"text", line}}); }

private:
    Trace& trace_;
};

// Passes every change of a settings store to the trace.
class TracedSettingsStore final : public SettingsStore {
public:
    TracedSettingsStore(SettingsStore& inner, Trace& trace) : inner_(inner), trace_(trace) {}
    bool has(const std::string& key) const override { return inner_.has(key); }
    std::int32_t get(const std::string& key) const override { return inner_.get(key); }
    void set(const std::string& key, std::int32_t value) override {
        // The inner store changes first, so the event follows a value already in place. Setting a
        // key to the value it already has is traced too.
        inner_.set(key, value);
        trace_.event("settings-set", {{"key", key}, {"value", value}});
    }
    void delete_all() override {
        inner_.delete_all();
        trace_.event("settings-delete-all");
    }
    std::map<std::string, std::int32_t> all() const override { return inner_.all(); }

private:
    SettingsStore& inner_;
    Trace& trace_;
};

} // namespace pediachir
