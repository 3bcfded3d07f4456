/*
 * Keeps one parsed document per path, matched by its whole text.
 */
#include "parsed_files.hpp"

namespace pediachir {

const nlohmann::json* ParsedFiles::find(const std::filesystem::path& file, const std::string& text) const {
    const auto it = files_.find(file);
    return it != files_.end() && it->second.text == text ? &it->second.doc : nullptr;
}

void ParsedFiles::keep(const std::filesystem::path& file, std::string text, const nlohmann::json& doc) {
    // Assigns over an older entry in place, so a pointer find() gave earlier then sees the new
    // document.
    files_.insert_or_assign(file, Parsed{std::move(text), doc});
}

} // namespace pediachir
