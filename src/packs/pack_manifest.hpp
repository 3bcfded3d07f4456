#pragma once

#include <string>
#include <vector>

namespace pediachir {

// What a pack says of itself, in its pack.json (docs/packs.md).
struct PackManifest {
    std::string title;
    std::string author;
    std::string date;          // YYYY-MM-DD
    std::string game_version;  // N.N.N, the game it was made with
    std::string description;   // optional
};

// Reads pack.json's text into `manifest`: title, author, date and
// gameVersion required, description optional, no other key. Each fault in
// French, one a key; none when it reads.
std::vector<std::string> read_manifest(const std::string& text, PackManifest& manifest);

} // namespace pediachir
