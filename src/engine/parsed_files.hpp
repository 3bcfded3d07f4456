#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace pediachir {

// Scene and text files as last parsed, by path. A quiz loads the same files
// again and again (its scene, then the home scene, the parts both include), and
// parsing was most of a load: a file whose text is the one parsed last time is
// not parsed again. The text itself is the key, not the file's date, which a
// file rewritten within the same few milliseconds would keep.
class ParsedFiles {
public:
    // The document parsed from `text`, the text just read from `file`; null when it is not known.
    [[nodiscard]] const nlohmann::json* find(const std::filesystem::path& file, const std::string& text) const;
    void keep(const std::filesystem::path& file, std::string text, const nlohmann::json& doc);

private:
    struct Parsed {
        std::string text;
        nlohmann::json doc;
    };
    std::map<std::filesystem::path, Parsed> files_;
};

} // namespace pediachir
