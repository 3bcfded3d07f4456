/*
 * Keeps rasters as files, each holding a magic line, a line with the stamp and pixel format, then
 * the raw pixels. Both load and store build the stamp from the SVG's present state, hash it into a
 * file name, and give up quietly when the SVG cannot be examined. Since the whole stamp is also
 * written inside, load can tell a true match from a mere hash match. A store ends by pruning the
 * folder.
 */
#include "raster_disk_cache.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>

namespace pediachir {

namespace fs = std::filesystem;

namespace {

// The newline belongs to the magic: getline strips it, so load puts it back before comparing.
constexpr char magic[] = "pediachir-raster-1\n";

// The first line of a raster file says what it is a raster of; a file whose
// line differs (another SVG with the same hash, an older version of the
// SVG) is no raster of this one.
std::string header(const std::string& stamp, const RasterDiskCache::Raster& r) {
    return std::string(magic) + stamp + ' ' + std::to_string(r.pixel_format) + '\n';
}

// The hash only has to make a short name valid in a folder. Two stamps that share it share a file,
// the later store replacing the earlier one.
std::string file_name(const std::string& stamp) {
    std::ostringstream out;
    out << std::hex << std::hash<std::string>{}(stamp) << ".raster";
    return out.str();
}

} // namespace

RasterDiskCache::RasterDiskCache(fs::path folder, std::size_t kept_files) : folder_(std::move(folder)), kept_files_(kept_files) {}

// Everything that makes a raster stale goes into this text: absolute path, byte size, modification
// ticks, then the size in pixels, as in "/a/b.svg 5120 <ticks> 800x600". Changing its layout
// orphans every file already stored, as their names and second lines no longer match.
std::optional<std::string> RasterDiskCache::stamp(const fs::path& svg, int width, int height) const {
    std::error_code error;
    const fs::path file = fs::absolute(svg, error);
    if (error) return std::nullopt;
    const auto size = fs::file_size(file, error);
    if (error) return std::nullopt;
    const auto modified = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    return file.string() + ' ' + std::to_string(size) + ' ' + std::to_string(modified.time_since_epoch().count()) + ' ' +
           std::to_string(width) + 'x' + std::to_string(height);
}

std::optional<RasterDiskCache::Raster> RasterDiskCache::load(const fs::path& svg, int width, int height) const {
    if (folder_.empty()) return std::nullopt;
    const auto s = stamp(svg, width, height);
    if (!s) return std::nullopt;
    std::ifstream in(folder_ / file_name(*s), std::ios::binary);
    if (!in) return std::nullopt;
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    std::string written_magic = first + '\n';
    if (written_magic != magic) return std::nullopt;
    // The second line is the stamp then the pixel format, after the last space.
    const auto space = second.rfind(' ');
    // Searching from the end matters because the stamp itself contains spaces.
    if (space == std::string::npos || second.substr(0, space) != *s) return std::nullopt;
    Raster r{width, height, static_cast<std::uint32_t>(std::stoul(second.substr(space + 1))), {}};
    r.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    in.read(reinterpret_cast<char*>(r.pixels.data()), static_cast<std::streamsize>(r.pixels.size()));
    // The length must be exact: a short file fails on the count, a longer one on the peek past the
    // last pixel.
    if (in.gcount() != static_cast<std::streamsize>(r.pixels.size()) || in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    return r;
}

void RasterDiskCache::store(const fs::path& svg, const Raster& raster) const {
    // Pixels that do not fill width × height × 4 bytes are not written, since load would refuse
    // them by their length.
    if (folder_.empty() || raster.pixels.size() != static_cast<std::size_t>(raster.width) * raster.height * 4) return;
    const auto s = stamp(svg, raster.width, raster.height);
    if (!s) return;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return;
    // A file of its own first, renamed when whole: a reader never sees half a raster.
    static std::atomic<unsigned> written{0};
    const fs::path final_file = folder_ / file_name(*s);
    // The process id separates running programs and the counter separates calls within one. The
    // name no longer ends in ".raster", so prune does not count a half-written file, and staying
    // in the same folder keeps the rename on one filesystem.
    const fs::path temporary = final_file.string() + ".tmp-" + std::to_string(::getpid()) + '-' + std::to_string(written++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string head = header(*s, raster);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(reinterpret_cast<const char*>(raster.pixels.data()), static_cast<std::streamsize>(raster.pixels.size()));
        if (!out.flush()) {
            fs::remove(temporary, error);
            return;
        }
    }
    fs::rename(temporary, final_file, error);
    if (error) fs::remove(temporary, error);
    prune();
}

// Works from the folder as it is now, so rasters stored by other runs count too.
void RasterDiskCache::prune() const {
    std::error_code error;
    std::vector<std::pair<fs::file_time_type, fs::path>> rasters;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".raster") rasters.emplace_back(it->last_write_time(error), it->path());
    if (rasters.size() <= kept_files_) return;
    // Newest first: pairs compare by time, then by path on a tie. Everything from index
    // kept_files_ on is then the oldest surplus.
    std::sort(rasters.begin(), rasters.end(), std::greater<>());
    for (std::size_t i = kept_files_; i < rasters.size(); ++i) fs::remove(rasters[i].second, error);
}

// An empty or relative value is passed over like a missing one. The empty path returned at the end
// turns load and store into no-ops.
fs::path raster_cache_folder(const std::optional<std::string>& xdg_cache_home, const std::optional<std::string>& home) {
    if (xdg_cache_home && fs::path(*xdg_cache_home).is_absolute()) return fs::path(*xdg_cache_home) / "pediachir" / "rasters";
    if (home && fs::path(*home).is_absolute()) return fs::path(*home) / ".cache" / "pediachir" / "rasters";
    return {};
}

} // namespace pediachir
