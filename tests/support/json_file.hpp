#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace pediachir::testing {

// A data file of the game (a sheet, a scene, a texts file) as JSON.
inline nlohmann::json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

} // namespace pediachir::testing
