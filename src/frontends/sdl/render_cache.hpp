#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace pediachir {

// A sprite as drawn: SVG pictures are rasterised at their drawn pixel size,
// so each size is its own picture; a PNG is one picture whatever its size.
enum class SpriteFormat { Svg, Png };

struct SpriteKey {
    std::string file;
    int width{0}, height{0};  // 0 for a PNG
    friend auto operator<=>(const SpriteKey&, const SpriteKey&) = default;
};

inline SpriteKey sprite_key(std::string file, SpriteFormat format, int width, int height) {
    if (format == SpriteFormat::Png) return {std::move(file), 0, 0};
    return {std::move(file), width, height};
}

// Text is rendered white and tinted when drawn, so its colour is not part of it.
struct TextKey {
    std::string text;
    int pixel_size{0};
    int wrap_width{0};
    bool bold{false};
    int align{0};
    friend auto operator<=>(const TextKey&, const TextKey&) = default;
};

// Rendered pictures kept from frame to frame. One that no frame has drawn for
// a while is dropped, so an animation that changes a size every frame does
// not pile up pictures of every size it went through.
template <class Key, class Value>
class RenderCache {
public:
    explicit RenderCache(std::uint64_t keep_unused_frames) : keep_unused_frames_(keep_unused_frames) {}

    // The entry, marked as drawn in this frame; null when absent.
    Value* find(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.last_used = frame_;
        return &it->second.value;
    }
    Value& insert(Key key, Value value) {
        auto& e = entries_[std::move(key)];
        e = Entry{std::move(value), frame_};
        return e.value;
    }
    // Ends a drawn frame: drops what has not been drawn in the last frames.
    void end_frame() {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = frame_ - it->second.last_used >= keep_unused_frames_ ? entries_.erase(it) : std::next(it);
        ++frame_;
    }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Value value;
        std::uint64_t last_used{0};
    };
    std::map<Key, Entry> entries_;
    std::uint64_t frame_{0};
    std::uint64_t keep_unused_frames_;
};

} // namespace pediachir
