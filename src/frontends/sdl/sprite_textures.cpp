/*
 * Turns sprite names into textures: source finds and remembers the file, rasterise makes a
 * surface, and get turns it into a cached texture. In a frame, rasterise_ahead may run first and
 * leave surfaces in ahead_ for get to collect; end_frame then drops the rest. Workers make
 * surfaces only; textures are created in get, on its caller's thread, since an SDL renderer is not
 * to be used from several threads. A sprite that fails is remembered as having no source, so later
 * calls return null without touching the disk.
 */
#include "sprite_textures.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace pediachir {

namespace {
// A tenth of a second at sixty frames a second: a size held that long is where
// a scale animation stopped, or a size that it comes back to.
constexpr std::uint64_t settle_frames = 6;
// A third of a second: a sprite off screen for longer costs one rasterisation.
constexpr std::uint64_t keep_unused_frames = 20;
} // namespace

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::filesystem::path sprites_folder, RasterDiskCache kept, Log& log)
    : renderer_(renderer), folder_(std::move(sprites_folder)), kept_(std::move(kept)), log_(log),
      textures_(settle_frames, keep_unused_frames) {}

const SpriteTextures::Source* SpriteTextures::source(const std::string& sprite) {
    // An empty entry records a sprite already found missing or unreadable.
    if (auto it = sources_.find(sprite); it != sources_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Source> found;
    std::error_code error;
    if (const auto svg = folder_ / (sprite + ".svg"); std::filesystem::is_regular_file(svg, error)) {
        std::ifstream in(svg, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in) found = Source{svg, SpriteFormat::Svg, text.str()};
        else log_.write("image : lecture impossible de " + svg.string());
    } else if (const auto png = folder_ / (sprite + ".png"); std::filesystem::is_regular_file(png, error)) {
        found = Source{png, SpriteFormat::Png, {}};
    } else {
        log_.write("image : sprite « " + sprite + " » introuvable (ni " + svg.string() + " ni .png)");
    }
    // Failures are stored too, which keeps the log to one line per sprite. Map entries do not move
    // when others are added, so the returned pointer survives later lookups.
    const auto& kept = sources_.emplace(sprite, std::move(found)).first->second;
    return kept ? &*kept : nullptr;
}

namespace {

SurfaceHandle surface_of(RasterDiskCache::Raster& r) {
    SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, r.pixel_format));
    if (!out || out->format->BytesPerPixel != 4) return nullptr;
    // The raster's rows are packed, while a surface's pitch can exceed width times 4; hence the
    // copy row by row.
    const auto row = static_cast<std::size_t>(r.width) * 4;
    for (int y = 0; y < r.height; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + static_cast<std::size_t>(y) * out->pitch, r.pixels.data() + y * row, row);
    return out;
}

RasterDiskCache::Raster raster_of(const SDL_Surface& s) {
    RasterDiskCache::Raster r{s.w, s.h, s.format->format, {}};
    if (s.format->BytesPerPixel != 4) return r;
    const auto row = static_cast<std::size_t>(s.w) * 4;
    r.pixels.resize(row * s.h);
    for (int y = 0; y < s.h; ++y)
        std::memcpy(r.pixels.data() + y * row, static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch, row);
    return r;
}

} // namespace

// May run on a worker thread: it touches nothing but its source, SDL's
// surfaces and the kept rasters' files.
SurfaceHandle SpriteTextures::rasterise(const Source& s, int w, int h) {
    // A PNG comes at its own size; w and h matter only to SVGs.
    if (s.format == SpriteFormat::Png) return SurfaceHandle(IMG_Load(s.file.string().c_str()));
    const bool worth_keeping = RasterDiskCache::worth_keeping(w, h);
    if (worth_keeping)
        if (auto kept = kept_.load(s.file, w, h))
            if (SurfaceHandle out = surface_of(*kept)) return out;
    // The stream reads svg_text in place, without a copy.
    SDL_RWops* rw = SDL_RWFromConstMem(s.svg_text.data(), static_cast<int>(s.svg_text.size()));
    SurfaceHandle out(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (out && worth_keeping) kept_.store(s.file, raster_of(*out));
    return out;
}

void SpriteTextures::rasterise_ahead(const std::vector<Wanted>& wanted, Motion motion) {
    struct Job {
        const Source* source;
        SpriteKey key;
        SurfaceHandle surface;
    };
    std::vector<Job> jobs;
    for (const auto& w : wanted) {
        const Source* s = source(w.sprite);
        // PNGs are left to get, which loads them when they are drawn.
        if (!s || s->format != SpriteFormat::Svg) continue;
        SpriteKey key = sprite_key(s->file.string(), s->format, w.width, w.height);
        // The same picture may be wanted several times in a frame; one job serves them all.
        const bool queued = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; });
        if (!queued && textures_.would_rasterise(key, motion)) jobs.push_back({s, std::move(key), nullptr});
    }
    // One picture is rasterised where it is drawn, as before.
    if (jobs.size() < 2) return;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands out each index once, and a thread writes only its own job's
        // surface, so the jobs need no lock. Their vector must not grow while the threads run.
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].surface = rasterise(*jobs[i].source, jobs[i].key.width, jobs[i].key.height);
    };
    // The calling thread works too: 12 jobs on 4 hardware threads take 3 helpers.
    // hardware_concurrency may return 0, which counts as 1 and gives no helper.
    const std::size_t helpers = std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    // A job that failed leaves nothing in ahead_, so get tries it again and logs the failure.
    for (auto& j : jobs)
        if (j.surface) ahead_.emplace(std::move(j.key), std::move(j.surface));
}

namespace {

// Every pixel fully opaque; a surface without an alpha channel is.
bool opaque(SDL_Surface& s) {
    if (!s.format->Amask) return true;
    // False when the pixels cannot be read as 32-bit values, as a wrong yes would lose
    // transparency.
    if (s.format->BytesPerPixel != 4 || SDL_LockSurface(&s) != 0) return false;
    bool all = true;
    for (int y = 0; all && y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch);
        // One pixel below full alpha ends both loops: with a mask of 0xFF000000, 0x80FFFFFF gives
        // 0x80000000, which differs from the mask.
        for (int x = 0; all && x < s.w; ++x) all = (row[x] & s.format->Amask) == s.format->Amask;
    }
    SDL_UnlockSurface(&s);
    return all;
}

} // namespace

const SpriteTextures::Picture* SpriteTextures::get(const std::string& sprite, int pixel_width, int pixel_height, Motion motion) {
    const Source* s = source(sprite);
    if (!s) return nullptr;
    SpriteKey key = sprite_key(s->file.string(), s->format, pixel_width, pixel_height);
    if (const Picture* p = textures_.find(key, motion)) return p;
    SurfaceHandle surface;
    if (auto it = ahead_.find(key); it != ahead_.end()) surface = std::move(it->second);
    else surface = rasterise(*s, pixel_width, pixel_height);
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(&renderer_, surface.get()) : nullptr);
    if (!texture) {
        log_.write("image : « " + s->file.string() + " » illisible (" + SDL_GetError() + ")");
        // This destroys what s points to, so the log line that uses it comes first.
        sources_[sprite] = std::nullopt;
        return nullptr;
    }
    const bool covers = opaque(*surface);
    return &textures_.insert(std::move(key), Picture{std::move(texture), covers});
}

} // namespace pediachir
