#pragma once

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

// What is wrong with a pack, one line each: "<pack> : <entrée> : <ce qui ne va pas>".
struct PackFault {
    std::string entry;  // "assets/sprites/Grand.png", "pack.json"; empty for the whole file
    std::string message;
};

struct PackLimits {
    std::size_t entries{1000};
    std::uint64_t file_size{20ull * 1024 * 1024};
    std::uint64_t total_size{50ull * 1024 * 1024};
    // A file over `ratio_from` bytes more than `ratio` times smaller compressed
    // is a zip bomb: text and pictures of a condition compress far less.
    std::uint64_t ratio_from{1024 * 1024};
    std::uint64_t ratio{100};
    // The zip itself: its files' bound with room for the archive's own records.
    [[nodiscard]] std::uint64_t archive_size() const { return total_size + total_size / 8; }
};

struct PackRead {
    std::optional<ContentPack> pack;  // when there is no fault
    std::vector<PackFault> faults;
};

// Reads a pack from its bytes: bounds, paths, kinds of file and manifest,
// each fault once (docs/packs.md says what is refused). Nothing is inflated
// before every entry's claimed size has passed the bounds.
PackRead read_pack(std::string name, std::string_view archive, const PackLimits& limits = {});

// The same from a file, refused unread when it is not a regular file or is
// bigger than any pack can be.
PackRead read_pack_file(const std::filesystem::path& file, const PackLimits& limits = {});

// The French line of a fault: "cas.zip : assets/x.json : …", "cas.zip : …".
std::string describe(const std::string& pack, const PackFault& fault);

} // namespace pediachir
