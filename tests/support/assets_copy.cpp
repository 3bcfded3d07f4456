/*
 * Builds a temporary assets folder that tests can change, then deletes it with the object. Folders
 * meant for editing are real copies and the rest are symbolic links, which keeps setup cheap. The
 * edit methods read a file, change it in memory and write it back, so they belong on copied files:
 * writing through a link would reach the game's own.
 */
#include "assets_copy.hpp"

#include "test_game.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace pediachir::testing {

namespace fs = std::filesystem;

// The process number keeps parallel test programs apart. Within one program two live copies need
// different names, since the second would wipe the first.
AssetsCopy::AssetsCopy(const std::string& name)
    : root_(fs::temp_directory_path() / ("pediachir-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const char* copied : {"scenes", "texts", "pathologies"})
        fs::copy(game_assets() / copied, root_ / copied, fs::copy_options::recursive);
    // The sprites are copied as links, so that a test may add its own pictures beside them.
    fs::create_directories(root_ / "sprites");
    for (const auto& entry : fs::directory_iterator(game_assets() / "sprites"))
        fs::create_directory_symlink(entry.path(), root_ / "sprites" / entry.path().filename());
    // These folders are optional and skipped when absent, whereas a missing scenes, texts or
    // pathologies folder makes the copy above throw.
    for (const char* linked : {"sounds", "fonts", "data"})
        if (fs::exists(game_assets() / linked)) fs::create_directory_symlink(game_assets() / linked, root_ / linked);
}

// remove_all deletes the links themselves and does not follow them into the game's folders.
AssetsCopy::~AssetsCopy() { fs::remove_all(root_); }

void AssetsCopy::edit_json(const std::string& relative, const std::function<void(nlohmann::json&)>& edit) const {
    nlohmann::json doc;
    {
        std::ifstream in(root_ / relative);
        doc = nlohmann::json::parse(in);
    }
    // The reader is closed by now, and a parse error would have left the file as it was. Keys are
    // written back in sorted order, so line numbers can change after an edit.
    edit(doc);
    std::ofstream(root_ / relative) << doc.dump(1);
}

void AssetsCopy::edit_text(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text;
    {
        std::ifstream in(root_ / relative, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "« " << from << " » absent de " << relative;
    text.replace(at, from.size(), to);
    std::ofstream(root_ / relative, std::ios::binary) << text;
}

int AssetsCopy::line_of(const std::string& relative, const std::string& text) const {
    std::ifstream in(root_ / relative);
    int number = 0;
    // The comma counts the line before testing it, so a match on the second line returns 2.
    for (std::string line; std::getline(in, line);)
        if (++number, line.find(text) != std::string::npos) return number;
    return 0;
}

void AssetsCopy::add(const fs::path& folder) const {
    // The walk gives a folder before its contents, so a link is opened up before anything is
    // copied below it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path target = root_ / fs::relative(entry.path(), folder);
        // A linked folder of the game's becomes a folder of links first, so
        // that what is added never lands among the game's own files.
        if (fs::is_symlink(target) && entry.is_directory()) {
            // The target has to be read before the link is removed.
            const fs::path original = fs::read_symlink(target);
            fs::remove(target);
            fs::create_directory(target);
            for (const auto& inside : fs::directory_iterator(original))
                fs::create_symlink(inside.path(), target / inside.path().filename());
        }
        if (entry.is_directory()) fs::create_directories(target);
        else fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

} // namespace pediachir::testing
