/*
 * Reads from a TrueType file the figures needed to measure text: the vertical metrics, the advance
 * widths, the vertical extent of the glyphs and the map from Unicode characters to glyphs. `load`
 * finds the tables, fills a font and returns it, or a message if something is wrong. The reads go
 * through `Bytes`, which throws when the file is too short, and `load` turns that into the
 * message. Afterwards `advance` and `extent` go through `glyph`, where an unknown character
 * becomes glyph 0.
 */
#include "true_type_font.hpp"

#include "engine/regular_file.hpp"

#include <optional>

namespace pediachir {

namespace {

// Big-endian reads that refuse to run past the end of the file.
class Bytes {
public:
    explicit Bytes(std::vector<unsigned char> data) : data_(std::move(data)) {}
    // Compares by subtraction, once `at` is known to be within the data, because `at + n` could
    // overflow with a large offset.
    [[nodiscard]] bool has(std::size_t at, std::size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
    [[nodiscard]] std::uint32_t u16(std::size_t at) const {
        if (!has(at, 2)) throw std::out_of_range("court");
        return (std::uint32_t{data_[at]} << 8) | data_[at + 1];
    }
    // The cast brings back the sign: 0xFF38 reads as -200, as a descender may be.
    [[nodiscard]] int s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    [[nodiscard]] std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }

private:
    std::vector<unsigned char> data_;
};

struct Table {
    std::size_t offset{0}, length{0};
};

// Packs the four letters as the file stores them, so "head" is 0x68656164, and compares them as
// one number. Records of 16 bytes follow a 12-byte header, so the second is at 28.
std::optional<Table> find_table(const Bytes& b, const char (&tag)[5]) {
    const std::uint32_t wanted = (std::uint32_t(tag[0]) << 24) | (std::uint32_t(tag[1]) << 16) |
                                 (std::uint32_t(tag[2]) << 8) | std::uint32_t(tag[3]);
    const std::uint32_t count = b.u16(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (b.u32(record) == wanted) return Table{b.u32(record + 8), b.u32(record + 12)};
    }
    return std::nullopt;
}

// Formats 4 (the basic plane) and 12 (every plane) of the character map.
void read_character_map(const Bytes& b, std::size_t cmap, std::unordered_map<char32_t, std::uint32_t>& out) {
    std::optional<std::size_t> best;
    int best_rank = 0;
    const std::uint32_t count = b.u16(cmap + 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        const std::uint32_t platform = b.u16(record), encoding = b.u16(record + 2);
        const std::size_t sub = cmap + b.u32(record + 4);
        const std::uint32_t format = b.u16(sub);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Format 12 is preferred because it reaches characters beyond 0xFFFF. Rank 0 can never be
        // chosen, and among equals the first subtable stays.
        const int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
        if (rank > best_rank) best_rank = rank, best = sub;
    }
    if (!best) throw std::runtime_error("aucune table de caractères Unicode");
    const std::size_t sub = *best;
    if (b.u16(sub) == 12) {
        const std::uint32_t groups = b.u32(sub + 12);
        for (std::uint32_t g = 0; g < groups; ++g) {
            const std::size_t at = sub + 16 + 12 * g;
            const std::uint32_t first = b.u32(at), last = b.u32(at + 4), glyph = b.u32(at + 8);
            // The second condition limits a group to the size of Unicode, so a damaged `last`
            // cannot keep the loop running; it also ends it when `last` is the largest 32-bit
            // value. A group from 65 to 67 starting at glyph 10 gives 10, 11 and 12.
            for (std::uint32_t c = first; c <= last && c - first < 0x110000; ++c) out.emplace(c, glyph + (c - first));
        }
        return;
    }
    const std::uint32_t segments = b.u16(sub + 6) / 2;
    // Four parallel arrays, with two padding bytes after the first. For 3 segments they start at
    // 14, 22, 28 and 34 from the subtable.
    const std::size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      ranges = deltas + 2 * segments;
    for (std::uint32_t s = 0; s < segments; ++s) {
        const std::uint32_t end = b.u16(ends + 2 * s), start = b.u16(starts + 2 * s);
        const std::uint32_t delta = b.u16(deltas + 2 * s), range = b.u16(ranges + 2 * s);
        // 0xFFFF closes the segment list and is not a character to map.
        for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            std::uint32_t glyph = 0;
            // The sum wraps at 16 bits, which lets a delta act as a negative number: 65 with delta
            // 65507 gives glyph 36.
            if (range == 0) glyph = (c + delta) & 0xFFFF;
            else {
                // The stored range is a distance in bytes from its own place in the array, hence
                // the `ranges + 2 * s`. A zero found there means no glyph, so the delta must not
                // be added to it.
                glyph = b.u16(ranges + 2 * s + range + 2 * (c - start));
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) out.emplace(c, glyph);
        }
    }
}

} // namespace

std::variant<TrueTypeFont, std::string> TrueTypeFont::load(const std::filesystem::path& file) {
    std::string text;
    if (auto why = read_regular_file(file, text)) return "police illisible : " + file.string() + " (" + *why + ")";
    Bytes b(std::vector<unsigned char>(text.begin(), text.end()));
    try {
        TrueTypeFont font;
        const auto head = find_table(b, "head"), hhea = find_table(b, "hhea"), hmtx = find_table(b, "hmtx"),
                   maxp = find_table(b, "maxp"), cmap = find_table(b, "cmap"), loca = find_table(b, "loca"),
                   glyf = find_table(b, "glyf");
        if (!head || !hhea || !hmtx || !maxp || !cmap || !loca || !glyf)
            return "police " + file.string() + " : tables TrueType manquantes (head, hhea, hmtx, maxp, cmap, loca, glyf)";
        font.units_per_em_ = static_cast<int>(b.u16(head->offset + 18));
        const bool long_offsets = b.s16(head->offset + 50) != 0;
        font.ascender_ = b.s16(hhea->offset + 4);
        font.descender_ = b.s16(hhea->offset + 6);
        font.line_gap_ = b.s16(hhea->offset + 8);
        const std::uint32_t metrics = b.u16(hhea->offset + 34), glyphs = b.u16(maxp->offset + 4);
        // Without metrics `advances_` would stay empty, and `advance` relies on its last element.
        if (metrics == 0 || font.units_per_em_ == 0) return "police " + file.string() + " : métriques vides";
        for (std::uint32_t g = 0; g < metrics; ++g) font.advances_.push_back(static_cast<int>(b.u16(hmtx->offset + 4 * g)));
        for (std::uint32_t g = 0; g < glyphs; ++g) {
            // Short offsets are stored halved and so are doubled here. The table has one more
            // offset than there are glyphs, which gives the last glyph its end.
            const std::size_t from = long_offsets ? b.u32(loca->offset + 4 * g) : 2 * b.u16(loca->offset + 2 * g);
            const std::size_t to = long_offsets ? b.u32(loca->offset + 4 * g + 4) : 2 * b.u16(loca->offset + 2 * g + 2);
            if (to <= from) font.extents_.push_back({});  // a glyph without an outline, such as a space
            else font.extents_.push_back({b.s16(glyf->offset + from + 4), b.s16(glyf->offset + from + 8)});
        }
        read_character_map(b, cmap->offset, font.glyph_of_);
        return font;
    } catch (const std::exception& e) {
        return "police " + file.string() + " : fichier TrueType abîmé (" + e.what() + ")";
    }
}

std::uint32_t TrueTypeFont::glyph(char32_t c) const {
    const auto it = glyph_of_.find(c);
    return it == glyph_of_.end() ? 0 : it->second;
}

// Glyphs beyond the list share its last width: with 3 widths, glyph 7 takes the third.
int TrueTypeFont::advance(char32_t c) const {
    const std::uint32_t g = glyph(c);
    return g < advances_.size() ? advances_[g] : advances_.back();
}

// A glyph number beyond the extents gives a default `Extent` rather than a read out of range.
TrueTypeFont::Extent TrueTypeFont::extent(char32_t c) const {
    const std::uint32_t g = glyph(c);
    return g < extents_.size() ? extents_[g] : Extent{};
}

} // namespace pediachir
