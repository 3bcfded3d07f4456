/*
 * Checks a cache that keeps rasterised pictures as files, so that a later run can reuse them.
 * store() files a raster under its source picture and size; load() gives it back only while the
 * source is unchanged and the file intact, and otherwise gives nothing. The fixture's tests work
 * in a temporary folder that holds the picture, with the cache in a subfolder.
 */
#include "frontends/sdl/raster_disk_cache.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

using namespace pediachir;
namespace fs = std::filesystem;

namespace {

class RasterDiskCacheTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run side by side in separate folders. The
    // rasters subfolder is not made here, so store() has to make it.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("pediachir-rasters-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        svg_ = root_ / "Fond.svg";
        std::ofstream(svg_) << "<svg/>";
    }
    void TearDown() override { fs::remove_all(root_); }

    static RasterDiskCache::Raster raster(int w, int h, std::uint8_t value) {
        // Four bytes a pixel, so 600 x 500 gives 1,200,000. The cast comes first so that the
        // product is computed in size_t, not int.
        return {w, h, 376840196u, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, value)};
    }
    // directory_iterator throws when the folder is missing, so call this only after a store().
    std::size_t files() const {
        std::size_t n = 0;
        for (const auto& e : fs::directory_iterator(root_ / "rasters")) n += e.path().extension() == ".raster";
        return n;
    }

    fs::path root_, svg_;
};

TEST_F(RasterDiskCacheTest, ARasterComesBackForTheSameFileAndSizeOnly) {
    const RasterDiskCache cache(root_ / "rasters");
    cache.store(svg_, raster(600, 500, 7));
    const auto back = cache.load(svg_, 600, 500);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixel_format, 376840196u);
    EXPECT_EQ(back->pixels, raster(600, 500, 7).pixels);
    EXPECT_FALSE(cache.load(svg_, 601, 500));
    // Another run finds it too.
    EXPECT_TRUE(RasterDiskCache(root_ / "rasters").load(svg_, 600, 500));
}

TEST_F(RasterDiskCacheTest, AnEditedPictureIsRasterisedAfresh) {
    const RasterDiskCache cache(root_ / "rasters");
    cache.store(svg_, raster(600, 500, 7));
    // The file goes from 6 bytes to 16, so the edit shows even if both writes get the same
    // modification time.
    std::ofstream(svg_) << "<svg width='2'/>";  // another size
    EXPECT_FALSE(cache.load(svg_, 600, 500));
    cache.store(svg_, raster(600, 500, 9));
    // The content stays as it was at the last store, so only the modification time can give this
    // edit away.
    fs::last_write_time(svg_, fs::last_write_time(svg_) + std::chrono::seconds(5));  // the same size, edited later
    EXPECT_FALSE(cache.load(svg_, 600, 500));
}

TEST_F(RasterDiskCacheTest, ACutOrForeignFileIsNoRaster) {
    const RasterDiskCache cache(root_ / "rasters");
    cache.store(svg_, raster(600, 500, 7));
    // Each file loses just its last byte, so a check of its opening bytes alone would still accept
    // it.
    for (const auto& e : fs::directory_iterator(root_ / "rasters")) fs::resize_file(e.path(), fs::file_size(e.path()) - 1);
    EXPECT_FALSE(cache.load(svg_, 600, 500));
    for (const auto& e : fs::directory_iterator(root_ / "rasters")) std::ofstream(e.path()) << "pas une image";
    EXPECT_FALSE(cache.load(svg_, 600, 500));
}

TEST_F(RasterDiskCacheTest, KeepsTheNewestFilesOnly) {
    const RasterDiskCache cache(root_ / "rasters", 3);
    // Six stores against a limit of 3: width 605 is stored last and must survive.
    for (int w = 600; w < 606; ++w) cache.store(svg_, raster(w, 500, 1));
    EXPECT_EQ(files(), 3u);
    EXPECT_TRUE(cache.load(svg_, 605, 500));
}

TEST_F(RasterDiskCacheTest, NoFolderNoHomeKeepsNothing) {
    const RasterDiskCache cache{fs::path{}};
    cache.store(svg_, raster(600, 500, 7));
    EXPECT_FALSE(cache.load(svg_, 600, 500));
    EXPECT_EQ(raster_cache_folder(std::nullopt, std::nullopt), fs::path{});
    // A relative first folder is passed over for .cache under the home; an absolute one wins over
    // the home.
    EXPECT_EQ(raster_cache_folder("relative", "/home/eleve"), fs::path("/home/eleve/.cache/pediachir/rasters"));
    EXPECT_EQ(raster_cache_folder("/xdg/cache", "/home/eleve"), fs::path("/xdg/cache/pediachir/rasters"));
}

TEST(RasterDiskCacheSize, OnlyBigPicturesAreWorthAFile) {
    // About a million pixels here against fewer than 16,000 below; the threshold lies somewhere
    // between.
    EXPECT_TRUE(RasterDiskCache::worth_keeping(1366, 768));
    EXPECT_FALSE(RasterDiskCache::worth_keeping(220, 72));
}

} // namespace
