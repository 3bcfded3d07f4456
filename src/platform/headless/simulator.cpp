#include "simulator.hpp"

#include "game_components.hpp"
#include "platform/scene_dump.hpp"

#include <iostream>

namespace pediachir {

namespace {
ComponentRegistry make_registry() {
    ComponentRegistry r;
    register_game_components(r);
    return r;
}

std::unique_ptr<SettingsStore> make_store(const Simulator::Options& o, Trace& trace) {
    if (!o.settings_file) return std::make_unique<MemorySettingsStore>();
    return std::make_unique<FileSettingsStore>(*o.settings_file, [&trace](const std::string& line) {
        trace.event("log", {{"text", line}});
    });
}
} // namespace

Simulator::Simulator(const Options& options, std::ostream& trace_out)
    : fps_(options.fps), trace_(trace_out, [this] { return game_ ? game_->time() : 0.0; }), log_(trace_),
      platform_(trace_), raw_settings_(make_store(options, trace_)), settings_(*raw_settings_, trace_),
      registry_(make_registry()), loader_(options.assets, registry_),
      game_(std::make_unique<Game>(registry_, loader_, settings_, log_, platform_)) {}

Simulator::~Simulator() { trace_.flush(); }

std::optional<std::string> Simulator::start(const std::string& scene) {
    if (auto why = loader_.unavailable(scene)) return why;
    if (auto error = game_->load_scene_now(scene)) return error->describe();
    return std::nullopt;
}

void Simulator::run_frames(int count, const InputFrame& input) {
    for (int i = 0; i < count; ++i) game_->frame(dt(), input);
}

void Simulator::dump() {
    auto state = dump_scene(*game_);
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& [k, v] : raw_settings_->all()) settings[k] = v;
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
    while (auto input = player.before_frame(*game_)) {
        game_->frame(dt(), *input);
        if (platform_.quit_requested()) break;
    }
}

} // namespace pediachir
