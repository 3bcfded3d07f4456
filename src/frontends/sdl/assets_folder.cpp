#include "assets_folder.hpp"

namespace pediachir {

std::filesystem::path locate_assets(const std::optional<std::filesystem::path>& asked,
                                    const std::filesystem::path& program_folder,
                                    const std::filesystem::path& build_assets) {
    if (asked) return *asked;
    if (!program_folder.empty()) {
        const auto installed = program_folder / ".." / "share" / "pediachir" / "assets";
        std::error_code error;
        if (std::filesystem::is_directory(installed / "scenes", error)) return installed.lexically_normal();
    }
    return build_assets;
}

} // namespace pediachir
