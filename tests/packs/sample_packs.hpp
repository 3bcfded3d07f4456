#pragma once

// The packs the tests write: a manifest, the game's own files as they are,
// and the fixture condition copied for another condition.
#include "support/test_game.hpp"
#include "support/zip_writer.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pediachir::testing {

inline const std::string pack_manifest =
    R"({"title": "Essai", "author": "IFSI", "date": "2026-03-14", "gameVersion": "0.1.0"})";

inline ZipItem manifest_item() { return {"pack.json", pack_manifest}; }

inline std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string game_file(const std::string& relative) { return file_text(game_assets() / relative); }

inline std::string renamed(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

inline const std::filesystem::path condition_fixture = std::filesystem::path(PEDIACHIR_FIXTURES) / "condition";

// The fixture condition as a teacher would copy it for another one: every
// file and every mention of "TorsionTesticule" renamed, its controller class
// with them.
inline constexpr const char* added_condition_name = "TorsionOvaire";
inline std::vector<ZipItem> added_condition() {
    namespace fs = std::filesystem;
    std::vector<ZipItem> items{manifest_item()};
    const fs::path assets = condition_fixture / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(assets))
        if (entry.is_regular_file())
            items.push_back({"assets/" + renamed(fs::relative(entry.path(), assets).string(), "TorsionTesticule", added_condition_name),
                             renamed(file_text(entry.path()), "TorsionTesticule", added_condition_name)});
    return items;
}

// Its right play from the home screen's button on, as the fixture's script says it.
inline std::string added_condition_script() {
    return renamed(file_text(condition_fixture / "scripts/torsion_testicule_juste.txt"), "TorsionTesticule", added_condition_name);
}

} // namespace pediachir::testing
