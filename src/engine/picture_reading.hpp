#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// The texts of a drawing as a page reads them: its title, then each part
// under its heading with its lines as a list, in the order of the drawing.
struct PictureReading {
    struct Part {
        std::string heading;             // empty for the lines before any heading
        std::vector<std::string> lines;  // a line broken over several rows is one line
    };
    std::string title;
    std::vector<Part> parts;
};

// Reads the <text> elements of an SVG drawing laid out as our summary sheets
// are: the largest bold text is the title, bold texts of a middle size head
// the parts, and every other text belongs to the part whose heading stands
// nearest above it in its column. A lone "!" drawn in a circle marks the line
// after it as a warning.
PictureReading read_picture_texts(const std::string& svg);

// The drawings whose texts a page reads out, found by sprite path under a
// folder (assets/readings/<path>.svg), each read once.
class PictureReadings {
public:
    explicit PictureReadings(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The reading of a sprite's drawing; nothing when it has none.
    const PictureReading* of(const std::string& sprite) const;

private:
    std::filesystem::path folder_;
    mutable std::map<std::string, std::optional<PictureReading>> read_;
};

} // namespace pediachir
