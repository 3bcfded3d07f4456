#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace pediachir::testing {

// A copy of the game's assets in a temporary folder, for a test to edit as a
// teacher would: the data files are copied, the pictures, sounds and fonts linked.
class AssetsCopy {
public:
    explicit AssetsCopy(const std::string& name);
    ~AssetsCopy();
    AssetsCopy(const AssetsCopy&) = delete;
    AssetsCopy& operator=(const AssetsCopy&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    // Reads `relative` as JSON, edits it and writes it back.
    void edit_json(const std::string& relative, const std::function<void(nlohmann::json&)>& edit) const;
    // Replaces the first `from` of the file's text with `to`; fails the test when it is not there.
    void edit_text(const std::string& relative, const std::string& from, const std::string& to) const;
    // The number (from 1) of the first line of the file holding `text`, 0 when none does.
    [[nodiscard]] int line_of(const std::string& relative, const std::string& text) const;
    // Copies every file of `folder` into the copy, folder by folder (a condition's sheet, scene, texts, pictures).
    void add(const std::filesystem::path& folder) const;

private:
    std::filesystem::path root_;
};

} // namespace pediachir::testing
