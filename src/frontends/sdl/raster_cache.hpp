#pragma once

#include "render_cache.hpp"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace pediachir {

// Whether what is drawn may still change size from frame to frame.
enum class Motion { Still, Animating };

// The rasters of the pictures, by picture and pixel size. A picture whose
// drawn size changes every frame (a zoom, a figure growing) was rasterised at
// every size it went through, each raster kept for a while: tens of
// megabytes in one zoom. Instead, while something animates, a size not
// rasterised yet is drawn from the nearest raster of the same picture, scaled,
// and rasterised only once it has been asked for `settle_frames` frames in a
// row, or as soon as nothing animates. A raster is never scaled up more than
// half as big again: past that the size is rasterised at once. A raster that a
// frame did not draw, while another size of its picture was drawn, is dropped
// at the end of that frame; the rasters of a picture out of view go after
// `keep_unused_frames` frames.
template <class Value>
class RasterCache {
public:
    RasterCache(std::uint64_t settle_frames, std::uint64_t keep_unused_frames)
        : settle_frames_(settle_frames), keep_unused_frames_(keep_unused_frames) {}

    // The raster to draw `key` with in this frame, its own or a stand-in;
    // null when it is to be rasterised now (then `insert`).
    Value* find(const SpriteKey& key, Motion motion) {
        if (auto it = rasters_.find(key); it != rasters_.end()) return &drawn(it->second);
        if (motion == Motion::Still) return nullptr;
        Waiting& w = waiting_[key];
        if (w.frames == 0 || w.last_asked != frame_) {
            w.frames = w.frames > 0 && w.last_asked + 1 == frame_ ? w.frames + 1 : 1;
            w.last_asked = frame_;
        }
        if (w.frames >= settle_frames_) return nullptr;
        Entry* stand_in = nearest(key);
        return stand_in ? &drawn(*stand_in) : nullptr;
    }

    // Whether `find` would ask for `key` to be rasterised now, changing nothing.
    [[nodiscard]] bool would_rasterise(const SpriteKey& key, Motion motion) const {
        if (rasters_.count(key)) return false;
        if (motion == Motion::Still) return true;
        std::uint64_t frames = 1;
        if (const auto it = waiting_.find(key); it != waiting_.end()) {
            if (it->second.last_asked == frame_) frames = it->second.frames;
            else if (it->second.last_asked + 1 == frame_) frames = it->second.frames + 1;
        }
        return frames >= settle_frames_ || !const_cast<RasterCache*>(this)->nearest(key);
    }

    Value& insert(SpriteKey key, Value value) {
        waiting_.erase(key);
        auto& e = rasters_[std::move(key)];
        e = Entry{std::move(value), frame_};
        return e.value;
    }

    // Ends a drawn frame: drops the sizes that were not drawn in it.
    void end_frame() {
        for (auto it = rasters_.begin(); it != rasters_.end();) {
            const bool unused = it->second.last_drawn != frame_;
            const bool superseded = unused && picture_drawn_now(it->first.file);
            const bool forgotten = frame_ - it->second.last_drawn >= keep_unused_frames_;
            it = superseded || forgotten ? rasters_.erase(it) : std::next(it);
        }
        for (auto it = waiting_.begin(); it != waiting_.end();)
            it = it->second.last_asked != frame_ ? waiting_.erase(it) : std::next(it);
        ++frame_;
    }

    [[nodiscard]] std::size_t size() const { return rasters_.size(); }

private:
    struct Entry {
        Value value;
        std::uint64_t last_drawn{0};
    };
    struct Waiting {
        std::uint64_t frames{0};
        std::uint64_t last_asked{0};
    };
    static constexpr double max_upscale = 1.5;

    Value& drawn(Entry& e) {
        e.last_drawn = frame_;
        return e.value;
    }

    // The raster of the same picture whose size is nearest, by the ratio of
    // widths; null when there is none or when it would be scaled up too much.
    Entry* nearest(const SpriteKey& key) {
        Entry* best = nullptr;
        double best_distance = 0, best_scale = 0;
        for (auto it = rasters_.lower_bound(SpriteKey{key.file, 0, 0}); it != rasters_.end() && it->first.file == key.file; ++it) {
            if (it->first.width <= 0) continue;
            const double scale = static_cast<double>(key.width) / it->first.width;
            const double distance = std::abs(std::log(scale));
            if (!best || distance < best_distance) {
                best = &it->second;
                best_distance = distance;
                best_scale = scale;
            }
        }
        return best && best_scale <= max_upscale ? best : nullptr;
    }

    bool picture_drawn_now(const std::string& file) const {
        for (auto it = rasters_.lower_bound(SpriteKey{file, 0, 0}); it != rasters_.end() && it->first.file == file; ++it)
            if (it->second.last_drawn == frame_) return true;
        return false;
    }

    std::map<SpriteKey, Entry> rasters_;
    std::map<SpriteKey, Waiting> waiting_;
    std::uint64_t frame_{0};
    std::uint64_t settle_frames_;
    std::uint64_t keep_unused_frames_;
};

} // namespace pediachir
