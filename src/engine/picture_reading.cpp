/*
 * Pulls the words out of an SVG picture and arranges them as a title and parts. A plain text scan,
 * not an XML parser, walks the tags and adds up group offsets, so that texts from different groups
 * can be compared by position. Size and weight then pick out the title and headings, and position
 * decides which part each remaining line joins. Results, failures included, are kept by sprite
 * name for later calls.
 */
#include "picture_reading.hpp"

#include "regular_file.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pediachir {

namespace {

constexpr float title_size = 40;    // and larger: the title
constexpr float heading_size = 28;  // and larger, in bold: a part's heading
constexpr const char* warning_prefix = "Important\u00a0: ";

struct DrawnText {
    float x{}, y{}, size{};
    bool bold{false};
    std::string text;
};

std::string attribute(const std::string& tag, const std::string& name) {
    // The leading space keeps a search for x from matching the end of dx.
    const std::string key = " " + name + "=\"";
    const auto at = tag.find(key);
    if (at == std::string::npos) return "";
    const auto start = at + key.size();
    const auto end = tag.find('"', start);
    return end == std::string::npos ? "" : tag.substr(start, end - start);
}

float number_of(const std::string& tag, const std::string& name) {
    // A missing attribute reads as 0, and a unit after the number is ignored.
    return static_cast<float>(std::strtod(attribute(tag, name).c_str(), nullptr));
}

void replace_entities(std::string& s) {
    for (const auto& [entity, character] :
         {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#160;", "\u00a0"}})
        for (auto at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
            s.replace(at, std::string(entity).size(), character);
}

// The characters of a <text> element, its rows (<tspan>) joined by spaces.
std::string characters_of(const std::string& inner) {
    std::string out;
    bool inside_tag = false, row_ended = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '<') {
            inside_tag = true;
            if (inner.compare(i, 7, "</tspan") == 0) row_ended = true;
        } else if (c == '>') {
            inside_tag = false;
        } else if (!inside_tag) {
            // The space waits for the next row's first character, so none trails the last row:
            // "<tspan>Wash</tspan><tspan>hands</tspan>" gives "Wash hands".
            if (row_ended && !out.empty() && out.back() != ' ') out += ' ';
            row_ended = false;
            out += c;
        }
    }
    // Decoded only once the tags are gone, or a written "&lt;" would be taken for the start of
    // one.
    replace_entities(out);
    return out;
}

// The offset a group's transform="translate(x y)" gives what it holds; none for other transforms.
std::pair<float, float> translation_of(const std::string& tag) {
    const std::string transform = attribute(tag, "transform");
    if (transform.rfind("translate(", 0) != 0) return {0, 0};
    char* end = nullptr;
    const float x = std::strtof(transform.c_str() + 10, &end);
    while (*end == ' ' || *end == ',') ++end;
    // With a single number, as in "translate(5)", parsing stops at the bracket and y comes out as
    // 0.
    return {x, std::strtof(end, nullptr)};
}

std::vector<DrawnText> drawn_texts(const std::string& svg) {
    std::vector<DrawnText> texts;
    std::vector<std::pair<float, float>> groups{{0, 0}};  // the offset of each group the walk is in
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const auto tag_end = svg.find('>', at);
        if (tag_end == std::string::npos) break;
        const std::string tag = svg.substr(at, tag_end - at);
        // A self-closing group has no "</g" to pop it, so pushing its offset would shift all that
        // follows.
        if (tag.rfind("<g", 0) == 0 && (tag.size() == 2 || tag[2] == ' ') && !tag.ends_with("/")) {
            const auto [dx, dy] = translation_of(tag);
            // Offsets add up: translate(10 20) inside translate(5 5) puts its texts at 15, 25.
            groups.emplace_back(groups.back().first + dx, groups.back().second + dy);
        } else if (tag.rfind("</g", 0) == 0 && groups.size() > 1) {
            groups.pop_back();
        } else if (tag.rfind("<text", 0) == 0) {
            const auto close = svg.find("</text>", tag_end);
            if (close == std::string::npos) break;
            DrawnText t{groups.back().first + number_of(tag, "x"), groups.back().second + number_of(tag, "y"),
                        number_of(tag, "font-size"), attribute(tag, "font-weight") == "bold",
                        characters_of(svg.substr(tag_end + 1, close - tag_end - 1))};
            if (!t.text.empty()) texts.push_back(std::move(t));
            // Goes on from the closing tag, since the rows inside have already been read.
            at = close;
        }
    }
    return texts;
}

} // namespace

PictureReading read_picture_texts(const std::string& svg) {
    const auto texts = drawn_texts(svg);
    PictureReading reading;
    // These point into texts, which must stay unchanged; the second pass recognises headings by
    // address.
    std::vector<const DrawnText*> headings;
    for (const DrawnText& t : texts) {
        if (t.size >= title_size && reading.title.empty()) reading.title = t.text;
        else if (t.bold && t.size >= heading_size && t.size < title_size) headings.push_back(&t);
    }
    // Part 0 takes lines that have no heading, so headings[i] owns parts[i + 1].
    reading.parts.push_back({});
    for (const DrawnText* h : headings) reading.parts.push_back({h->text, {}});
    // The part of a line: the heading nearest above it among those of its
    // column (the rightmost column starting left of it).
    auto part_of = [&](const DrawnText& t) -> std::size_t {
        // 0 means no heading yet, otherwise the index plus one. With headings at (100, 200), (100,
        // 500) and (600, 200), a line at (120, 550) gets 2, as the third starts right of it, while
        // one at (620, 550) gets 3.
        std::size_t best = 0;
        for (std::size_t i = 0; i < headings.size(); ++i) {
            const DrawnText& h = *headings[i];
            if (h.x > t.x || h.y > t.y) continue;
            const DrawnText* b = best ? headings[best - 1] : nullptr;
            if (!b || h.x > b->x || (h.x == b->x && h.y > b->y)) best = i + 1;
        }
        return best;
    };
    bool warning = false;
    for (const DrawnText& t : texts) {
        if (t.text == reading.title && t.size >= title_size) continue;
        if (std::find(headings.begin(), headings.end(), &t) != headings.end()) continue;
        // A lone "!" is not a line itself: it marks the next line in file order, and the exchange
        // below clears the mark after that one.
        if (t.text == "!") {
            warning = true;
            continue;
        }
        reading.parts[part_of(t)].lines.push_back(std::exchange(warning, false) ? std::string(warning_prefix) + t.text : t.text);
    }
    // Must come after the last line is placed, because erasing shifts the indexes part_of()
    // returns.
    if (reading.parts.front().lines.empty()) reading.parts.erase(reading.parts.begin());
    return reading;
}

const PictureReading* PictureReadings::of(const std::string& sprite) const {
    if (sprite.empty()) return nullptr;
    auto [it, added] = read_.try_emplace(sprite);
    // The empty entry is made before reading, so a file that could not be read gives null from
    // then on without another try.
    if (added) {
        std::string svg;
        if (!read_regular_file(folder_ / (sprite + ".svg"), svg)) it->second = read_picture_texts(svg);
    }
    return it->second ? &*it->second : nullptr;
}

} // namespace pediachir
