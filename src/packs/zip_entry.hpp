#pragma once

#include <cstdint>
#include <string>

namespace pediachir {

// One entry of a zip's central directory, as it claims to be: what the
// desktop's reader and the page's own reader (web/js/packs/zip.js) both read
// of it before anything is inflated, so that the pack's rules judge the same
// claims on either side.
struct ZipEntry {
    std::string name;                  // the bytes of its name, as stored
    std::uint16_t method{0};           // 0 stored, 8 deflate
    std::uint16_t flags{0};            // the general purpose flags
    std::uint32_t crc32{0};
    std::uint64_t compressed_size{0};
    std::uint64_t size{0};             // once inflated, as the directory claims
    std::uint64_t local_header{0};     // offset of its local header
    std::uint32_t unix_mode{0};        // the Unix mode of the external attributes; 0 when not made on Unix

    [[nodiscard]] bool directory() const { return !name.empty() && name.back() == '/'; }
    [[nodiscard]] bool encrypted() const { return (flags & 0x41) != 0; }  // traditional or strong encryption
    [[nodiscard]] bool link() const { return (unix_mode & 0170000) == 0120000; }
    // A device, a pipe or a socket: anything but a file, a folder or a link.
    [[nodiscard]] bool special() const {
        const std::uint32_t type = unix_mode & 0170000;
        return type != 0 && type != 0100000 && type != 040000 && !link();
    }
};

} // namespace pediachir
