#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pediachir {

// The rules every entry of a pack keeps to, each giving why an entry breaks
// it, in French, or nothing when it keeps to it.

// Where a pack's data files sit, as the game's own under its folder.
inline constexpr std::string_view pack_assets_prefix = "assets/";
// The manifest, at the pack's root.
inline constexpr std::string_view pack_manifest_name = "pack.json";

// A path that stays inside: no absolute path, drive letter, "..", "." or
// empty step, backslash, colon or control character; UTF-8; not too long.
std::optional<std::string> hostile_path(std::string_view name);

// A data file the game reads, in its folder: JSON sheets, scenes and texts,
// pictures, sounds; never a script, a program, a page or a font.
std::optional<std::string> not_data(std::string_view name);

// Bytes that are what the extension says; a drawing that carries no code.
std::optional<std::string> not_its_kind(std::string_view name, std::string_view bytes);

} // namespace pediachir
