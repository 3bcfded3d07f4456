#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace pediachir {

// Far beyond any scene, text or sheet file of the game (a few tens of
// kilobytes): a bigger one is refused before it fills the memory.
inline constexpr std::size_t content_file_limit = 64 * 1024 * 1024;

// Reads a content file whole into `text`. Only a regular file is read: a
// named pipe would block the game, a device might never end. Returns why it
// cannot be read, in words; nothing when it was.
std::optional<std::string> read_regular_file(const std::filesystem::path& file, std::string& text);

} // namespace pediachir
