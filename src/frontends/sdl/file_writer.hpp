#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace pediachir {

// Writes `bytes` as the whole content of `file`; the reason when any step
// fails (opening, writing, flushing, closing: a full disk shows at the last).
std::optional<std::string> write_whole_file(const std::filesystem::path& file, std::span<const unsigned char> bytes);

} // namespace pediachir
