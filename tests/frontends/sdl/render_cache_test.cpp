#include "frontends/sdl/render_cache.hpp"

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
