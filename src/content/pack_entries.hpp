#pragma once

#include "content_check.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace pediachir {

// A content pack holds data only, under the game's own relative paths: no
// path may leave its folder, no file may be code, and none may be so big
// that reading it would stall a browser or fill a disk.
inline constexpr std::uint64_t pack_file_limit = 20ull << 20;   // bytes once inflated, one file
inline constexpr std::uint64_t pack_total_limit = 50ull << 20;  // bytes once inflated, the whole pack
inline constexpr std::size_t pack_entry_limit = 1000;
inline constexpr std::size_t pack_path_limit = 240;             // bytes of one path
// A file this big that packs more than this many times smaller is a zip bomb.
inline constexpr std::uint64_t pack_bomb_size = 1ull << 20;
inline constexpr std::uint64_t pack_bomb_ratio = 100;
inline constexpr const char* pack_manifest = "pack.json";

// One file of a pack as its zip's central directory lists it.
struct PackEntry {
    std::string path;  // "assets/pathologies/X.json"
    std::uint64_t size{0};         // inflated
    std::uint64_t packed_size{0};  // as stored in the zip
    bool symbolic_link{false};
};

// Every reason to refuse the pack's files before any is inflated, one line
// each, named by its path in the pack: too many entries; a path that leaves
// the pack or is not one of the game's data files (a kind of file in a
// folder that takes it); a symbolic link; a file or a whole too big, or
// packed like a zip bomb; a path given twice; no manifest.
std::vector<ContentProblem> pack_entry_problems(const std::vector<PackEntry>& entries);

// What the manifest must say: a title and an author (texts), a date
// (YYYY-MM-DD) and the game's version it was made with (N.N.N), a
// description if it likes, and nothing else.
std::vector<ContentProblem> pack_manifest_problems(const std::string& manifest_text);

} // namespace pediachir
