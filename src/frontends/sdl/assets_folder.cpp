/*
 * Returns the first candidate folder that holds a "scenes" directory, or a fallback path when none
 * does.
 */
#include "assets_folder.hpp"

namespace pediachir {

std::filesystem::path locate_assets(const std::optional<std::filesystem::path>& asked,
                                    const std::filesystem::path& program_folder,
                                    const std::filesystem::path& from_program,
                                    const std::filesystem::path& installed) {
    // Returned unchecked: run_desktop_game is what refuses a folder without scenes.
    if (asked) return *asked;
    // The error_code overload turns an unreadable folder into a plain no instead of an exception.
    // An empty path is refused first, since it would test "scenes" in the current directory.
    auto holds_scenes = [](const std::filesystem::path& folder) {
        std::error_code error;
        return !folder.empty() && std::filesystem::is_directory(folder / "scenes", error);
    };
    const auto beside = program_folder.empty()
                            ? std::filesystem::path()
                            : (program_folder / ".." / "share" / "pediachir" / "assets").lexically_normal();
    const auto in_build_tree =
        program_folder.empty() ? std::filesystem::path() : (program_folder / from_program).lexically_normal();
    for (const auto& folder : {beside, in_build_tree, installed})
        if (holds_scenes(folder)) return folder;
    return beside.empty() ? installed : beside;
}

} // namespace pediachir
