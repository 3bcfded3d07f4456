#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pediachir::testing {

// A condition's right play: the script of scripts/ (or another folder) that
// answers its four questions right, for the scene its sheet names.
struct RightPlay {
    std::string pathologie;
    std::string scene;
    std::string score_key;
    std::filesystem::path script;
    std::string home_button;    // what opens it on the home screen
    bool on_home_screen{true};  // false for a scene asking another condition's quiz in another form
};

// One per readable sheet under `assets`, its script found by the scene that
// its first lines name ("--scene X") among the "*_juste.txt" of `scripts`.
std::vector<RightPlay> right_plays(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& scripts);

void PrintTo(const RightPlay& p, std::ostream* out);

} // namespace pediachir::testing
