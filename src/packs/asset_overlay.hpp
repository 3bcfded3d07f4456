#pragma once

#include "content_pack.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// The game's assets folder with packs' files laid over it, as one folder the
// game reads in place of its own: every reader (the scene loader, the sheets
// found in pathologies/, the pictures and sounds) looks a file up there by its
// relative path, and finds the pack's file where a pack has one, the game's
// otherwise. It is a private folder of links to the game's files and folders,
// with real folders only along the packs' paths and the packs' files in them;
// the game's own folder is never written. Removed when the overlay ends.
class AssetOverlay {
public:
    // Lays `packs` over `game`, in order (a later pack's file replaces an
    // earlier one's); why it cannot be made, in one line.
    static std::optional<std::string> make(const std::filesystem::path& game, const std::vector<const ContentPack*>& packs,
                                           std::optional<AssetOverlay>& into);
    AssetOverlay(AssetOverlay&& other) noexcept;
    AssetOverlay& operator=(AssetOverlay&& other) noexcept;
    AssetOverlay(const AssetOverlay&) = delete;
    AssetOverlay& operator=(const AssetOverlay&) = delete;
    ~AssetOverlay();

    // The folder to read as the assets.
    [[nodiscard]] const std::filesystem::path& assets() const { return folder_; }

private:
    explicit AssetOverlay(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

// Writes the packs' files into `into` under their paths (a later pack's file
// replacing an earlier one's, and any file of that name there): a packaged
// game's assets made from the packs once they are checked. Why not, in one line.
std::optional<std::string> write_pack_files(const std::vector<const ContentPack*>& packs, const std::filesystem::path& into);

} // namespace pediachir
