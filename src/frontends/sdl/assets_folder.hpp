#pragma once

#include <filesystem>
#include <optional>

namespace pediachir {

// Where the game's assets are: the folder asked for, else the installed one
// beside the program (bin/../share/pediachir/assets), else the build tree's.
std::filesystem::path locate_assets(const std::optional<std::filesystem::path>& asked,
                                    const std::filesystem::path& program_folder,
                                    const std::filesystem::path& build_assets);

} // namespace pediachir
