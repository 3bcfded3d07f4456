#pragma once

#include "pack_limits.hpp"
#include "pack_lines.hpp"
#include "pack_manifest.hpp"
#include "zip_entry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// The rules a pack keeps to, on the desktop (content_pack.hpp, over its own
// zip reader) and in the page (listed_pack.hpp, over what the page's reader
// hands the content module) alike: one place says what is refused and in
// which words.

// A pack's directory judged before a byte of it is inflated: its faults, and
// when there are none, the entries to read (the manifest and the data files).
struct ListingVerdict {
    std::vector<PackFault> faults;
    const ZipEntry* manifest{nullptr};
    std::vector<const ZipEntry*> files;  // in the order of the directory; folders carry nothing
};

// The rules every pack's directory keeps to: at most so many entries; names that stay inside and name a data
// file; no link, no special file, no encryption, stored or deflated; each
// file and the whole within bounds, and no file packed like a zip bomb; a
// manifest. Each fault once, in French (docs/packs.md says what is refused).
ListingVerdict judge_listing(const std::vector<ZipEntry>& entries, const PackLimits& limits);

// The manifest's text read into `manifest`, its faults named "pack.json".
std::vector<PackFault> judge_manifest(const std::string& text, PackManifest& manifest);

// A data file once inflated: bytes that are what its name's extension says,
// a drawing that carries no code.
std::optional<PackFault> judge_file(const std::string& name, std::string_view bytes);

} // namespace pediachir
