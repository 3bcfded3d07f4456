#pragma once

#include "pack_limits.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace pediachir {

// A pack as the page hands it to the content module: the directory that the
// page's own zip reader read (web/js/packs/zip.js), the manifest's text, then
// the files it inflated, written in the module's file system. The rules of
// pack_rules.hpp judge it, so that a fault gets the same line in the browser
// as on the desktop. Each answer is [{"entry", "message", "line"}, …], the
// line without the pack's name.

// `listing` is [{"path", "size", "packedSize", "method", "flags", "unixMode"}, …]
// as the zip's central directory claims them (unixMode 0 when not made on
// Unix); `manifest` the text of pack.json, or empty while it is not inflated.
nlohmann::json listed_pack_problems(const std::string& listing, const std::string& manifest, const PackLimits& limits = {});

// The pack's data files once inflated: `files` is ["assets/…", …], read under `root`.
nlohmann::json listed_file_problems(const std::filesystem::path& root, const std::string& files);

// What the page's zip reader found wrong, by its word (zip_flaws.hpp): of the
// entry named `entry` (empty for the whole zip), at entry `number` where the
// flaw names one.
nlohmann::json listed_zip_problem(const std::string& word, const std::string& entry, std::uint32_t number);

} // namespace pediachir
