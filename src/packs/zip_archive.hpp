#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// One entry of a zip's central directory, as it claims to be: nothing of it
// is inflated until it is read.
struct ZipEntry {
    std::string name;                  // the bytes of its name, as stored
    std::uint16_t method{0};           // 0 stored, 8 deflate
    std::uint16_t flags{0};
    std::uint32_t crc32{0};
    std::uint64_t compressed_size{0};
    std::uint64_t size{0};             // once inflated, as the directory claims
    std::uint64_t local_header{0};     // offset of its local header
    bool directory{false};             // a name ending in '/'
    bool link{false};                  // a symbolic link (Unix mode in the external attributes)
    bool special{false};               // a device, a pipe or a socket
};

// Something wrong with the archive: `entry` empty for the whole file.
struct ZipFault {
    std::string entry;
    std::string message;
};

struct ZipListing {
    std::vector<ZipEntry> entries;
    std::vector<ZipFault> faults;  // the archive as a whole: no entry can be trusted when there is one
};

// Reads the central directory of a zip held in memory. Refuses what the
// packs never need and a hostile file might use: several disks, ZIP64,
// a directory that points outside the file, more than `max_entries` entries
// (read no further). Never reads an entry's data.
ZipListing list_zip(std::string_view archive, std::size_t max_entries);

// Inflates one entry into `out`, never past the size it claims: a stream
// that would give more, or less, or a wrong CRC-32, is refused. Returns why
// in French; nothing when it was read.
std::optional<std::string> read_zip_entry(std::string_view archive, const ZipEntry& entry, std::string& out);

} // namespace pediachir
