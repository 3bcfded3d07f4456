/*
 * Plays one script in the headless simulator and gives its trace back, with the "dump" lines
 * parsed as JSON. play_script does this in one call: settings first, then the scene, the script,
 * and the split of the trace into lines. The lookups of PlayedScript read the last dump alone, so
 * a script must ask for a dump after the steps a test wants to check.
 */
#pragma once

#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "support/test_game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pediachir::testing {

// A script of scripts/ played in the simulator, with the dumps it asked for.
struct PlayedScript {
    std::vector<nlohmann::json> dumps;
    std::string trace;

    // The last dump's object of that name, or null.
    [[nodiscard]] const nlohmann::json* object(const std::string& name) const {
        // Needs at least one dump. The pointer returned leads into dumps, so it must not outlive
        // this object.
        for (const auto& o : dumps.back()["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    [[nodiscard]] int count(const std::string& name) const {
        int n = 0;
        for (const auto& o : dumps.back()["objects"]) n += o["name"] == name && o["shown"] == true;
        return n;
    }
    // The last dump's fields of the first component whose class starts with that prefix.
    [[nodiscard]] const nlohmann::json& fields(const std::string& class_prefix) const {
        for (const auto& c : dumps.back()["components"])
            if (c["class"].get<std::string>().rfind(class_prefix, 0) == 0) return c["fields"];
        // A reference cannot stand for "none", so a missing component throws, which GoogleTest
        // reports as a failure of the test.
        throw std::runtime_error("aucun composant " + class_prefix);
    }
};

inline PlayedScript play_script(const std::string& script, const std::string& scene,
                                std::initializer_list<std::pair<const char*, int>> settings = {{"Volume", 1}}) {
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = game_assets();
    Simulator sim(options, trace);
    for (const auto& [key, value] : settings) sim.preset(key, value);
    PlayedScript played;
    if (auto error = sim.start(scene)) {
        // ADD_FAILURE and a return, since the fatal ASSERT macros do not compile in a function
        // that returns a value.
        ADD_FAILURE() << *error;
        return played;
    }
    std::ifstream in(std::filesystem::path(PEDIACHIR_SCRIPTS) / script);
    if (!in) {
        ADD_FAILURE() << "script absent : " << script;
        return played;
    }
    sim.play(parse_script(in));
    played.trace = trace.str();
    std::istringstream lines(played.trace);
    for (std::string line; std::getline(lines, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["ev"] == "dump") played.dumps.push_back(std::move(event));
    }
    if (played.dumps.empty()) ADD_FAILURE() << script << " : aucun « dump »";
    return played;
}

} // namespace pediachir::testing
