#include "frontends/sdl/assets_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pediachir;
namespace fs = std::filesystem;

class AssetsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                (std::string("pediachir-assets-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(AssetsFolder, TheFolderAskedForComesFirst) {
    EXPECT_EQ(locate_assets(fs::path("/mine"), root_ / "bin", "/build/assets"), "/mine");
}

TEST_F(AssetsFolder, AnInstalledGameFindsItsAssetsBesideItself) {
    fs::create_directories(root_ / "share/pediachir/assets/scenes");
    EXPECT_EQ(locate_assets(std::nullopt, root_ / "bin/", "/build/assets"), (root_ / "share/pediachir/assets").lexically_normal());
}

TEST_F(AssetsFolder, FromTheBuildTreeItFallsBackOnTheBuildAssets) {
    EXPECT_EQ(locate_assets(std::nullopt, root_ / "bin/", "/build/assets"), "/build/assets");
    EXPECT_EQ(locate_assets(std::nullopt, fs::path(), "/build/assets"), "/build/assets");
}
