#pragma once

#include "game_components.hpp"
#include "support/test_game.hpp"

#include <algorithm>
#include <string>

namespace pediachir::testing {

// The home scene as shipped, with every component of the game.
inline TestGame home_game() { return TestGame(game_assets(), register_game); }

inline int count_named(const Scene& scene, const std::string& name) {
    int n = 0;
    scene.walk([&](SceneObject& o) { n += o.name == name; });
    return n;
}

inline int count_lines(const RecordingLog& log, const std::string& line) {
    return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), line));
}

inline bool played(const RecordingPlatform& platform, const std::string& op) {
    return std::any_of(platform.sounds.begin(), platform.sounds.end(), [&](const auto& s) { return s.op == op; });
}

// A point of the home screen that no collider covers.
inline constexpr float empty_x = -500, empty_y = -60;

} // namespace pediachir::testing
