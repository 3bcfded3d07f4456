#pragma once

#include <filesystem>
#include <optional>

namespace pediachir {

// Where the game's assets are, found from where the program is and never
// from where it was built, so that a copy of the build tree on another
// machine never opens a stranger's folder:
//   the folder asked for;
//   the installed one beside the program (bin/../share/pediachir/assets);
//   the build tree's, at `from_program` relative to the program's folder;
//   the install prefix's (`installed`), for a program moved out of its bin/.
// When none holds scenes, the one beside the program, for the error line.
std::filesystem::path locate_assets(const std::optional<std::filesystem::path>& asked,
                                    const std::filesystem::path& program_folder,
                                    const std::filesystem::path& from_program,
                                    const std::filesystem::path& installed);

} // namespace pediachir
