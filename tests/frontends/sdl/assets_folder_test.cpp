/*
 * Checks the order in which locate_assets looks for the game's assets: a folder asked for, then
 * the one installed beside the program, then the build tree's, then the install prefix. The
 * fixture builds small folder trees under a temporary root, and each test compares the path
 * returned with the one expected.
 */
#include "frontends/sdl/assets_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace pediachir;
namespace fs = std::filesystem;

class AssetsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                (std::string("pediachir-assets-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The root is named after the test and not at random, so a run that was cut short may have
        // left folders that would be found by mistake.
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(AssetsFolder, TheFolderAskedForComesFirst) {
    EXPECT_EQ(locate_assets(fs::path("/mine"), root_ / "bin", "../assets", root_ / "prefix"), "/mine");
}

// Each case makes some of the candidate folders, each with a scenes/ folder,
// and names the one found. The build tree is build/src/frontends/sdl/ with
// build/assets; the install prefix is prefix/share/pediachir/assets.
TEST_F(AssetsFolder, TheFirstFolderHoldingScenesIsFound) {
    struct Case {
        const char* what;
        std::vector<std::string> made;
        std::string program;
        std::string found;
    };
    // The first case makes all three candidates, so it proves the order and not only the presence
    // of a folder.
    const std::vector<Case> cases{
        {"installed beside the program", {"share/pediachir/assets", "build/assets", "prefix"}, "bin", "share/pediachir/assets"},
        {"run from the build tree", {"build/assets", "prefix"}, "build/src/frontends/sdl", "build/assets"},
        {"moved out of its bin", {"prefix"}, "elsewhere", "prefix"},
        {"nothing anywhere: the folder beside, for the error line", {}, "bin", "share/pediachir/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_);
        for (const std::string& folder : c.made) fs::create_directories(root_ / folder / "scenes");
        fs::create_directories(root_ / c.program);
        // Paths compare by their text: the result must come back without "..", and the expected
        // one is normalized to match.
        EXPECT_EQ(locate_assets(std::nullopt, root_ / c.program, "../../../assets", root_ / "prefix"),
                  (root_ / c.found).lexically_normal());
    }
}

TEST_F(AssetsFolder, WithoutTheProgramsFolderTheInstallPrefixIsUsed) {
    EXPECT_EQ(locate_assets(std::nullopt, fs::path(), "../../../assets", root_ / "prefix"), root_ / "prefix");
}
