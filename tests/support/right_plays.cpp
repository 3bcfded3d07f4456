/*
 * Pairs each playable condition with the script that plays its scene. The link between them is the
 * scene name in the script's leading # lines, not the file name, which only has to end in
 * _juste.txt.
 */
#include "right_plays.hpp"

#include "pathology/found_conditions.hpp"

#include <fstream>
#include <ostream>

namespace pediachir::testing {

namespace fs = std::filesystem;

namespace {

// The scene a script says it plays, in its header comment.
std::string scene_named_by(const fs::path& script) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line) && line.starts_with("#");) {
        const auto at = line.find("--scene ");
        if (at == std::string::npos) continue;
        // 8 is the length of "--scene ". The name runs to the next space, or to the line's end
        // when there is none.
        const auto name = line.substr(at + 8);
        return name.substr(0, name.find(' '));
    }
    return {};
}

} // namespace

std::vector<RightPlay> right_plays(const fs::path& assets, const std::vector<fs::path>& scripts) {
    std::vector<RightPlay> plays;
    const auto found = find_conditions(assets);
    for (const FoundCondition& c : found->all) {
        if (!c.playable()) continue;
        // The script starts empty and stays so when none names the scene; if several do, the last
        // one visited wins.
        RightPlay play{c.pathologie, c.scene, c.sheet->score_key(), {}, c.sheet->home.anchor_button, c.sheet->on_home_screen()};
        for (const fs::path& folder : scripts)
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().ends_with("_juste.txt") && scene_named_by(entry.path()) == c.scene)
                    play.script = entry.path();
        plays.push_back(std::move(play));
    }
    return plays;
}

void PrintTo(const RightPlay& p, std::ostream* out) { *out << p.scene; }

} // namespace pediachir::testing
