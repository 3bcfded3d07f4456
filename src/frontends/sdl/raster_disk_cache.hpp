#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// The big pictures' rasters (the backgrounds, a full window each) kept on
// disk between runs: rasterising the home screen's background was a quarter
// of the first frame. A raster is found again by its SVG file, the file's
// size and modification time, and the size it was rasterised at; an SVG
// edited since is rasterised afresh. The folder holds the newest
// `kept_files` rasters only. A folder that cannot be used only costs the
// rasterisation: nothing is ever said or refused for it.
class RasterDiskCache {
public:
    struct Raster {
        int width{0}, height{0};
        std::uint32_t pixel_format{0};  // SDL's, as the rasteriser gave it
        std::vector<std::uint8_t> pixels;  // rows of width × 4 bytes, top first
    };

    // An empty folder keeps nothing.
    explicit RasterDiskCache(std::filesystem::path folder, std::size_t kept_files = 24);

    // Big enough to be worth a file: a quarter of a megapixel or more.
    [[nodiscard]] static bool worth_keeping(int width, int height) { return std::int64_t{width} * height >= 512 * 512; }

    [[nodiscard]] std::optional<Raster> load(const std::filesystem::path& svg, int width, int height) const;
    void store(const std::filesystem::path& svg, const Raster& raster) const;

private:
    [[nodiscard]] std::optional<std::string> stamp(const std::filesystem::path& svg, int width, int height) const;
    void prune() const;

    std::filesystem::path folder_;
    std::size_t kept_files_;
};

// $XDG_CACHE_HOME/pediachir/rasters, ~/.cache/pediachir/rasters without it;
// empty when neither gives an absolute folder.
std::filesystem::path raster_cache_folder(const std::optional<std::string>& xdg_cache_home,
                                          const std::optional<std::string>& home);

} // namespace pediachir
