#pragma once

#include "pack_limits.hpp"
#include "pack_lines.hpp"
#include "pack_manifest.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// One data file of a pack, under the game's assets folder: "texts/Appendicectomie.json".
struct PackFile {
    std::string relative;
    std::string bytes;
};

// A pack read whole and found sound as an archive: its manifest and its data
// files, in the order of its directory. The content check is not yet done.
struct ContentPack {
    std::string name;  // as the lines name it: the file as given
    PackManifest manifest;
    std::vector<PackFile> files;
};

struct PackRead {
    std::optional<ContentPack> pack;  // when there is no fault
    std::vector<PackFault> faults;
};

// Reads a pack from its bytes with the desktop's zip reader, judged by the
// pack's rules (pack_rules.hpp): bounds, paths, kinds of file and manifest,
// each fault once (docs/packs.md says what is refused). Nothing is inflated
// before every entry's claimed size has passed the bounds.
PackRead read_pack(std::string name, std::string_view archive, const PackLimits& limits = {});

// The same from a file, refused unread when it is not a regular file or is
// bigger than any pack can be.
PackRead read_pack_file(const std::filesystem::path& file, const PackLimits& limits = {});

} // namespace pediachir
