#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pediachir {

// What can be wrong with a zip as either of its readers finds it: the
// desktop's (zip_archive.hpp) and the page's (web/js/packs/zip.js), which
// names a flaw by its word ("zip64") and lets the content module give its
// line. One list, so that a broken zip reads the same in both.
enum class ZipFlaw {
    not_a_zip,           // no end record
    zip64,
    split,               // several disks
    directory_outside,   // the central directory points outside the file
    directory_unreadable,  // at entry `number`
    directory_cut,         // at entry `number`
    local_header_missing,
    local_header_differs,  // from the central directory
    data_cut,
    stored_size_differs,
    unreadable_stream,
    bigger_than_claimed,
    smaller_than_claimed,
    wrong_crc,
};

// The words of a flaw, `number` the entry it was found at where it names one.
std::string zip_flaw_message(ZipFlaw flaw, std::uint32_t number = 0);

// A flaw by the word the page's reader names it with.
std::optional<ZipFlaw> zip_flaw_named(std::string_view word);

} // namespace pediachir
