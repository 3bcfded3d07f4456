// The desktop window's first size: whole on a screen that holds it, shrunk
// with its proportions on one that does not.
#include "frontends/sdl/window_size.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pediachir {
namespace {

TEST(WindowSize, FitsTheUsableScreenWithTheGamesProportions) {
    const WindowSize game{1366, 768};
    struct Case {
        WindowSize usable;
        WindowSize expected;
    };
    const Case cases[] = {
        {{1920, 1050}, {1366, 768}},   // room enough: the game's size
        {{1280, 800}, {1280, 719}},    // narrower than the game: its width decides
        {{1366, 768}, {1294, 728}},    // exactly the game's size, less the title bar
        {{1024, 600}, {996, 560}},     // a small laptop: its height decides
        {{0, 0}, {1366, 768}},         // the display says nothing
    };
    for (const Case& c : cases) {
        const WindowSize got = fitted_window_size(game, c.usable);
        EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "×" << c.usable.height;
        EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "×" << c.usable.height;
        EXPECT_LE(got.width, std::max(c.usable.width, game.width));
        EXPECT_NEAR(static_cast<double>(got.width) / got.height, 1366.0 / 768.0, 0.005);
    }
}

} // namespace
} // namespace pediachir
