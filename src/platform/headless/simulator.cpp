/*
 * Runs the game without a display and records what happens as trace events. A script player or a
 * caller supplies the input, and each frame passes through keyboard handling, the game, then the
 * focus and announcement checks. The trace takes its time from the game, so events carry simulated
 * time.
 */
#include "simulator.hpp"

#include "game_components.hpp"
#include "game_settings.hpp"
#include "platform/scene_dump.hpp"

#include <iostream>

namespace pediachir {

namespace {
ComponentRegistry make_registry(std::shared_ptr<const FoundConditions> conditions) {
    ComponentRegistry r;
    register_game_components(r, std::move(conditions));
    return r;
}

std::unique_ptr<SettingsStore> make_store(const Simulator::Options& o, const FoundConditions& conditions, Trace& trace) {
    // Without a settings file, settings live in memory only.
    if (!o.settings_file) return std::make_unique<MemorySettingsStore>();
    // The lambda keeps a reference to the trace, so the store must not outlive it.
    return std::make_unique<FileSettingsStore>(
        *o.settings_file, [&trace](const std::string& line) { trace.event("log", {{"text", line}}); }, game_setting_ranges(conditions));
}
} // namespace

Simulator::Simulator(const Options& options, std::ostream& trace_out)
    : fps_(options.fps), trace_(trace_out, [this] { return game_ ? game_->time() : 0.0; }), log_(trace_),
      platform_(trace_), conditions_(find_conditions(options.assets)), raw_settings_(make_store(options, *conditions_, trace_)),
      settings_(*raw_settings_, trace_), registry_(make_registry(conditions_)), loader_(options.assets, registry_) {
    // Built last because it refers to the members before it. Until then the trace's clock reads 0.
    game_ = std::make_unique<Game>(registry_, loader_, settings_, log_, platform_);
}

Simulator::~Simulator() {
    trace_.flush();
    game_.reset();  // before what it refers to
}

std::optional<std::string> Simulator::start(const std::string& scene) {
    // Asked first, so an unavailable scene is reported before any loading begins. An empty result
    // means success.
    if (auto why = loader_.unavailable(scene)) return why;
    if (auto error = game_->load_scene_now(scene)) return error->describe();
    return std::nullopt;
}

void Simulator::run_frames(int count, const InputFrame& input) {
    for (int i = 0; i < count; ++i) frame(input);
}

void Simulator::frame(const InputFrame& input) {
    // The keyboard turns the raw input into what the game receives, then looks at the game again
    // once the frame has run.
    game_->frame(dt(), keyboard_.before_frame(*game_, input));
    keyboard_.after_frame(*game_);
    if (keyboard_.focused() != traced_focus_) {
        traced_focus_ = keyboard_.focused();
        // The focused object may be gone or there may be none; the event then carries a null name.
        const SceneObject* focused = game_->scene().get(traced_focus_);
        trace_.event("focus", {{"name", focused ? nlohmann::json(focused->name) : nlohmann::json(nullptr)}});
    }
    if (const std::string said = announcer_.after_frame(*game_, keyboard_); !said.empty())
        trace_.event("announce", {{"text", said}});
}

std::optional<std::string> Simulator::finish_trace() {
    trace_.flush();
    return trace_.failure();
}

void Simulator::dump() {
    auto state = dump_scene(*game_);
    // The store's keys come sorted and unique: appended as they are, since an
    // ordered JSON object looks up every key it is given by a linear search.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    // The ordered JSON object is a vector of pairs underneath, and the cast reaches its plain
    // emplace_back, which does no duplicate check.
    auto& entries = static_cast<std::vector<std::pair<const std::string, nlohmann::ordered_json>>&>(
        settings.get_ref<nlohmann::ordered_json::object_t&>());
    const auto all = raw_settings_->all();
    entries.reserve(all.size());
    for (const auto& [k, v] : all) entries.emplace_back(k, v);
    nlohmann::ordered_json fields;
    fields["scene"] = state["scene"];
    fields["settings"] = settings;
    fields["objects"] = state["objects"];
    fields["components"] = state["components"];
    trace_.event("dump", fields);
}

void Simulator::play(std::vector<ScriptLine> lines) {
    // A malformed or impossible step throws ScriptError out of this call, after its "cmd" event
    // has been written.
    ScriptPlayer player(std::move(lines), {[this](const ScriptLine& l) { trace_.event("cmd", {{"line", l.text}}); },
                                           [this] { dump(); }});
    while (auto input = player.before_frame(*game_)) {
        // The frame runs before the quit test, so the frame that asks to quit is still traced in
        // full.
        frame(*input);
        // Nothing is gained by playing on once the trace cannot be written.
        if (platform_.quit_requested() || trace_.failure()) break;
    }
}

} // namespace pediachir
