#pragma once

#include <cstddef>
#include <cstdint>

namespace pediachir {

// How big a pack may be: what a browser or a desktop reads without stalling
// or filling a disk.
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

} // namespace pediachir
