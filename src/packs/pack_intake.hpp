#pragma once

#include "asset_overlay.hpp"
#include "content/content_check.hpp"
#include "content_pack.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// The packs a run takes. Each is read, then checked as the game would see it
// with it laid over the game's data and the packs taken before it; one with
// any fault is left out whole, with its lines, and changes nothing.
struct PackIntake {
    std::optional<AssetOverlay> overlay;  // none while no pack is taken
    std::vector<ContentPack> taken;
    std::vector<std::filesystem::path> refused;  // the packs left out, as given
    // One line per fault of a refused pack and one closing its refusal; one per pack taken.
    std::vector<std::string> lines;

    // The folder the game reads: the overlay, or the game's own.
    [[nodiscard]] std::filesystem::path assets(const std::filesystem::path& game) const {
        return overlay ? overlay->assets() : game;
    }
};

// `game` names the game's folders as the content check reads them; `packs` in
// the order they are laid (a later one's file replaces an earlier one's).
PackIntake take_packs(const ContentFolders& game, const std::vector<std::filesystem::path>& packs);

// The packs of a folder, by name: its *.zip files (none when it is not there).
std::vector<std::filesystem::path> packs_in(const std::filesystem::path& folder);

} // namespace pediachir
