#include "frontends/sdl/raster_cache.hpp"
#include "frontends/sdl/render_cache.hpp"

#include <vector>

#include <gtest/gtest.h>

using namespace pediachir;

TEST(SpriteKey, AnSvgIsOnePicturePerSizeAPngOneForAll) {
    EXPECT_NE(sprite_key("Ui/Bouton.svg", SpriteFormat::Svg, 220, 72), sprite_key("Ui/Bouton.svg", SpriteFormat::Svg, 440, 144));
    EXPECT_EQ(sprite_key("Fond.png", SpriteFormat::Png, 1366, 768), sprite_key("Fond.png", SpriteFormat::Png, 683, 384));
}

TEST(RenderCache, DropsOnlyWhatNoRecentFrameDrew) {
    RenderCache<std::string, int> cache(3);
    cache.insert("kept", 1);
    cache.insert("dropped", 2);
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_NE(cache.find("kept"), nullptr) << frame;
        cache.end_frame();
    }
    EXPECT_EQ(cache.find("dropped"), nullptr);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(RenderCache, KeepsAPictureThroughAShortPause) {
    RenderCache<std::string, int> cache(3);
    cache.insert("badge", 7);
    cache.end_frame();
    cache.end_frame();
    ASSERT_NE(cache.find("badge"), nullptr);
    EXPECT_EQ(*cache.find("badge"), 7);
}

// A picture scaled frame after frame: drawn from the raster it has while its
// size moves, rasterised once the size holds, and only the sizes drawn kept.
TEST(RasterCache, AZoomDrawsTheNearestRasterThenRasterisesTheSizeItStopsAt) {
    RasterCache<int> cache(3, 20);
    const auto at = [](int width) { return SpriteKey{"Repos.svg", width, width * 2}; };
    ASSERT_EQ(cache.find(at(390), Motion::Animating), nullptr);  // nothing yet: rasterised at once
    cache.insert(at(390), 390);
    cache.end_frame();
    std::vector<int> drawn;
    for (int width = 392; width <= 486; width += 2) {
        int* raster = cache.find(at(width), Motion::Animating);
        if (!raster) raster = &cache.insert(at(width), width);
        drawn.push_back(*raster);
        cache.end_frame();
    }
    // 390 stands in up to 585 (half as big again): no rasterisation in between.
    EXPECT_EQ(drawn, std::vector<int>(drawn.size(), 390));
    std::vector<bool> rasterised;
    for (int frame = 0; frame < 4; ++frame) {
        int* raster = cache.find(at(486), Motion::Animating);
        rasterised.push_back(raster == nullptr);
        if (!raster) cache.insert(at(486), 486);
        cache.end_frame();
    }
    // Rasterised the third frame in a row that asks for that size, and never again.
    EXPECT_EQ(rasterised, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.find(at(486), Motion::Animating), 486);
}

TEST(RasterCache, WhenNothingAnimatesEverySizeIsRasterisedAtOnce) {
    RasterCache<int> cache(3, 20);
    cache.insert({"Fond.svg", 1366, 768}, 1);
    cache.end_frame();
    EXPECT_EQ(cache.find({"Fond.svg", 1200, 675}, Motion::Still), nullptr);
    // Scaled up past half as big again, a raster is no stand-in either.
    EXPECT_EQ(cache.find({"Fond.svg", 2100, 1181}, Motion::Animating), nullptr);
}

TEST(RasterCache, TwoSizesDrawnInOneFrameAreBothKept) {
    RasterCache<int> cache(2, 20);
    for (int frame = 0; frame < 3; ++frame) {
        for (int width : {40, 80})
            if (!cache.find({"Icone.svg", width, width}, Motion::Animating)) cache.insert({"Icone.svg", width, width}, width);
        cache.end_frame();
    }
    EXPECT_EQ(cache.size(), 2u);
    // Out of view, they go after the frames kept.
    for (int frame = 0; frame < 20; ++frame) cache.end_frame();
    EXPECT_EQ(cache.size(), 0u);
}
