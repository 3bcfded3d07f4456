#pragma once

#include "engine/types.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pediachir {

// One condition as the home screen sees it: where its score is stored, the
// button its post-it sits beside, the scene its button opens, and what the
// summary viewer shows for it. Read from the condition's sheet.
struct HomeCondition {
    std::string pathologie;
    std::string score_key;
    std::string anchor_button;
    std::string loader;  // the home controller's operation bound to the button
    std::string scene;
    std::string summary_picture;
    std::string title;
    std::optional<Position> beacon;
};

// Every condition of the catalogue, in the order the home screen places the
// post-its; throws std::runtime_error naming a sheet that cannot be read.
std::vector<HomeCondition> read_home_conditions(const std::filesystem::path& assets);

// The scenes of the catalogue's variants, in its order, read from their sheets.
std::vector<std::string> read_variant_scenes(const std::filesystem::path& assets);

// Named after its condition in test reports and diagnostics.
inline void PrintTo(const HomeCondition& c, std::ostream* out) { *out << c.pathologie; }

} // namespace pediachir
