/*
 * Runs a game session frame by frame and records what happens in the trace. The constructor builds
 * the settings store and the session on it, start loads a scene, and play asks a script player for
 * the input of each frame until it has none left. Each frame steps the session by a fixed time,
 * then traces the changes of focus and the announcements it reports.
 */
#include "simulator.hpp"

#include "engine/scene_dump.hpp"
#include "engine/screen_description.hpp"

#include <iostream>

namespace pediachir {

namespace {
// Without a file the settings last as long as the simulator. With one, the store's messages go to
// the trace as log events, so the trace must outlive the store.
std::unique_ptr<SettingsStore> make_store(const Simulator::Options& o, const FoundConditions& conditions, Trace& trace) {
    if (!o.settings_file) return std::make_unique<MemorySettingsStore>();
    return std::make_unique<FileSettingsStore>(
        *o.settings_file, [&trace](const std::string& line) { trace.event("log", {{"text", line}}); },
        Session::setting_ranges(conditions));
}
} // namespace

// The trace's clock reads 0 until the session exists. The store needs the conditions by reference,
// so it is made before they are moved into the session.
Simulator::Simulator(const Options& options, std::ostream& trace_out)
    : fps_(options.fps), trace_(trace_out, [this] { return session_ ? session_->game().time() : 0.0; }), log_(trace_),
      platform_(trace_, options.reduced_motion) {
    auto conditions = find_conditions(options.assets);
    raw_settings_ = make_store(options, *conditions, trace_);
    session_ = std::make_unique<Session>(Session::Services{options.assets, std::make_unique<TracedSettingsStore>(*raw_settings_, trace_),
                                                           log_, platform_, StoredSettings::None, std::move(conditions),
                                                           options.seed});
}

Simulator::~Simulator() {
    trace_.flush();
    // Reset by hand because session_ is declared first and would otherwise be destroyed last,
    // after the store, log and platform it uses.
    session_.reset();
}

std::optional<std::string> Simulator::start(const std::string& scene) { return session_->start(scene); }

void Simulator::run_frames(int count, const InputFrame& input) {
    for (int i = 0; i < count; ++i) frame(input);
}

void Simulator::frame(const InputFrame& input) {
    const SessionFrame changed = session_->step(dt(), input);
    if (changed.focus) {
        // The focus may have changed to nothing the scene can find; the name is then written as
        // null.
        const SceneObject* focused = game().scene().get(*changed.focus);
        trace_.event("focus", {{"name", focused ? nlohmann::json(focused->name) : nlohmann::json(nullptr)}});
    }
    if (!changed.said.empty()) trace_.event("announce", {{"text", changed.said}});
}

nlohmann::json Simulator::describe_screen() {
    // The qualified name is needed: inside the class, the plain one would find this member
    // instead.
    return pediachir::describe_screen(game(), keyboard(), session_->announcer(), session_->readings());
}

std::optional<std::string> Simulator::finish_trace() {
    trace_.flush();
    return trace_.failure();
}

void Simulator::dump() {
    auto state = dump_scene(game());
    // The store's keys come sorted and unique: appended as they are, since an
    // ordered JSON object looks up every key it is given by a linear search.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    // Reaches the vector beneath the ordered object, so nothing checks for duplicate keys here.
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
    ScriptPlayer player(std::move(lines), {[this](const ScriptLine& l) { trace_.event("cmd", {{"line", l.text}}); },
                                           [this] { dump(); }});
    // A quit requested during a frame ends the play after that frame, leaving the remaining script
    // lines unplayed.
    while (auto input = player.before_frame(game())) {
        frame(*input);
        // Nothing is gained by playing on once the trace cannot be written.
        if (platform_.quit_requested() || trace_.failure()) break;
    }
}

} // namespace pediachir
