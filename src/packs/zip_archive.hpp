#pragma once

#include "zip_entry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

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
// a directory that points outside the file. Never reads an entry's data:
// the pack's rules (pack_listing.hpp) judge the entries first.
ZipListing list_zip(std::string_view archive);

// Inflates one entry that the pack's rules took (stored or deflated, not
// encrypted) into `out`, never past the size it claims: a stream
// that would give more, or less, or a wrong CRC-32, is refused. Returns why
// in French; nothing when it was read.
std::optional<std::string> read_zip_entry(std::string_view archive, const ZipEntry& entry, std::string& out);

} // namespace pediachir
