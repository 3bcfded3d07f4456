// The game's font and SDL_ttf together draw French typography: the narrow
// no-break space before « ? ! ; », the no-break space before « : » and inside
// « 40 °C », the ellipsis and the ligatures, and wrapping never breaks a line
// at a no-break space.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Font = std::unique_ptr<TTF_Font, FontCloser>;
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

constexpr int pixel_size = 40;

class AndikaOnTheDesktop : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        const std::string file = std::string(PEDIACHIR_ASSETS) + "/fonts/" + GetParam() + ".ttf";
        font.reset(TTF_OpenFont(file.c_str(), pixel_size));
        ASSERT_TRUE(font) << file << " : " << TTF_GetError();
    }

    int width(const std::string& text) {
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font.get(), text.c_str(), &w, &h), 0);
        return w;
    }

    // The rightmost drawn column of the wrapped text's given line, 0 when it is empty.
    int ink_right(const std::string& text, int wrap_width, int line) {
        TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_LEFT);
        Surface s(TTF_RenderUTF8_Blended_Wrapped(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 static_cast<Uint32>(wrap_width)));
        EXPECT_TRUE(s) << TTF_GetError();
        if (!s) return 0;
        const int skip = TTF_FontLineSkip(font.get());
        int right = 0;
        for (int y = line * skip; y < (line + 1) * skip && y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] & s->format->Amask) != 0 && x + 1 > right) right = x + 1;
        }
        return right;
    }

    Font font;
};

TEST_P(AndikaOnTheDesktop, HasAGlyphForEveryTypographicSign) {
    const struct {
        Uint32 code;
        const char* name;
    } signs[] = {{0x202F, "espace fine insécable"}, {0x00A0, "espace insécable"}, {0x2026, "points de suspension"},
                 {0x00AB, "guillemet ouvrant"},     {0x00BB, "guillemet fermant"}, {0x00B0, "degré"},
                 {0x0153, "œ"},                     {0x00E6, "æ"},                 {0x2013, "tiret demi-cadratin"}};
    for (const auto& sign : signs) EXPECT_NE(TTF_GlyphIsProvided32(font.get(), sign.code), 0) << sign.name;
}

TEST_P(AndikaOnTheDesktop, TheNarrowSpaceIsNarrowerThanASpace) {
    const int narrow = width("a\u202Fa") - width("aa");
    const int space = width("a a") - width("aa");
    EXPECT_GT(narrow, 0);
    EXPECT_LT(narrow, space);
}

// "C'est quoi ?" narrowed to just more than "C'est quoi " (its trailing space
// included): a wrap that broke at the no-break space would leave the question
// mark alone on the second line; one that keeps it breaks at the ordinary space
// and carries "quoi ?" down.
TEST_P(AndikaOnTheDesktop, WrappingKeepsANoBreakSpaceWithItsNeighbours) {
    for (const char* joint : {"\u202F?", "\u00A0:"}) {
        const std::string text = std::string("C'est quoi") + joint;
        const int second_line = ink_right(text, width("C'est quoi ") + 2, 1);
        EXPECT_GE(second_line, width("quoi")) << "« " << text << " » coupé à l'espace insécable";
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, AndikaOnTheDesktop, ::testing::Values("Andika-Regular", "Andika-Bold"));

} // namespace
