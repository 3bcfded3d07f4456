#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace pediachir {

// The few measures of a TrueType font that laying out a label needs, read
// from the font file itself: advances, the vertical extent of each glyph's
// outline, the ascent and descent that space the lines.
class TrueTypeFont {
public:
    // The font, or why the file cannot serve (unreadable, not TrueType, a table missing).
    static std::variant<TrueTypeFont, std::string> load(const std::filesystem::path& file);

    [[nodiscard]] int units_per_em() const { return units_per_em_; }
    [[nodiscard]] int ascender() const { return ascender_; }
    [[nodiscard]] int descender() const { return descender_; }  // negative, below the baseline
    [[nodiscard]] int line_gap() const { return line_gap_; }

    [[nodiscard]] bool has_glyph(char32_t c) const { return glyph_of_.count(c) != 0; }
    // In font units; a character without a glyph measures as the missing-glyph box.
    [[nodiscard]] int advance(char32_t c) const;
    struct Extent {
        int y_min{0}, y_max{0};
    };
    [[nodiscard]] Extent extent(char32_t c) const;

private:
    [[nodiscard]] std::uint32_t glyph(char32_t c) const;

    int units_per_em_{0}, ascender_{0}, descender_{0}, line_gap_{0};
    std::unordered_map<char32_t, std::uint32_t> glyph_of_;
    std::vector<int> advances_;  // by glyph; the last one repeats for the glyphs beyond
    std::vector<Extent> extents_;
};

} // namespace pediachir
