// The content check measures labels with its own reading of the game's font;
// the desktop game draws them with SDL_ttf. The check must never see a text
// narrower, nor a label with fewer lines, than SDL_ttf draws, or it would pass
// texts that spill on screen; nor much more, or it would cry wolf.
#include "content/content_check.hpp"
#include "content/label_layout.hpp"
#include "frontends/sdl/ttf_lines.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pediachir {
namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

std::vector<std::string> every_text() {
    std::vector<std::string> texts;
    for (const auto& file : std::filesystem::directory_iterator(std::string(PEDIACHIR_ASSETS) + "/texts")) {
        std::ifstream in(file.path());
        const nlohmann::json sheet = nlohmann::json::parse(in);
        for (auto it = sheet.begin(); it != sheet.end(); ++it) texts.push_back(it.value().get<std::string>());
    }
    return texts;
}

class LabelLayoutAgainstSdlTtf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    static std::string font_file(bool bold) {
        return std::string(PEDIACHIR_ASSETS) + "/fonts/" + (bold ? "Andika-Bold" : "Andika-Regular") + ".ttf";
    }
    static TrueTypeFont ours(bool bold) { return std::get<TrueTypeFont>(TrueTypeFont::load(font_file(bold))); }
    static std::unique_ptr<TTF_Font, FontCloser> theirs(bool bold, int size) {
        std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(font_file(bold).c_str(), size));
        EXPECT_TRUE(font) << TTF_GetError();
        TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_LEFT);
        return font;
    }
};

TEST_F(LabelLayoutAgainstSdlTtf, NoTextMeasuresNarrowerThanSdlTtfDrawsIt) {
    const std::vector<std::string> texts = every_text();
    ASSERT_GT(texts.size(), 50u);
    for (const bool bold : {false, true}) {
        const TrueTypeFont font = ours(bold);
        for (const int size : {16, 19, 22, 27}) {
            const auto sdl = theirs(bold, size);
            for (const std::string& text : texts) {
                std::istringstream paragraphs(text);
                int widest = 0;
                for (std::string line; std::getline(paragraphs, line);) {
                    int w = 0, h = 0;
                    TTF_SizeUTF8(sdl.get(), line.c_str(), &w, &h);
                    widest = std::max(widest, w);
                }
                const int measured = lay_out_label(font, text, size, 1e6f, 1e6f).widest;
                EXPECT_GE(measured, widest) << size << " px : " << text;
                EXPECT_LE(measured, widest * 1.05 + 2) << size << " px : " << text;
            }
        }
    }
}

// On every label of the game's scenes, the check counts at least the lines
// the desktop draws, and at most one more.
TEST_F(LabelLayoutAgainstSdlTtf, EveryLabelOfTheScenesHasAtLeastTheLinesTheDesktopDraws) {
    const auto labels = scene_labels(PEDIACHIR_ASSETS);
    ASSERT_GT(labels.size(), 100u);
    const TrueTypeFont regular = ours(false), bold = ours(true);
    for (const SceneLabel& label : labels) {
        const auto sdl = theirs(label.bold, label.size);
        const std::string lines_drawn = lines_as_drawn(sdl.get(), label.text, static_cast<int>(label.width));
        std::unique_ptr<SDL_Surface, SurfaceFreer> drawn(
            TTF_RenderUTF8_Blended_Wrapped(sdl.get(), lines_drawn.c_str(), SDL_Color{255, 255, 255, 255}, 0));
        ASSERT_TRUE(drawn) << TTF_GetError();
        const auto drawn_lines = static_cast<std::size_t>(drawn->h / TTF_FontLineSkip(sdl.get()));
        const std::size_t lines =
            lay_out_label(label.bold ? bold : regular, label.text, label.size, label.width, label.height).lines.size();
        EXPECT_GE(lines, drawn_lines) << label.file << " : " << label.entry;
        EXPECT_LE(lines, drawn_lines + 1) << label.file << " : " << label.entry;
    }
}

// The desktop breaks lines at spaces only: a word too wide for its label,
// "Continuer..." on the home button, stays whole on one line rather than
// losing its last dot to the next, as SDL_ttf alone would.
TEST_F(LabelLayoutAgainstSdlTtf, TheDesktopNeverBreaksInsideAWord) {
    const auto sdl = theirs(true, 27);
    int word = 0, h = 0;
    TTF_SizeUTF8(sdl.get(), "Continuer...", &word, &h);
    for (const int width : {word - 10, word / 2, 1}) {
        const std::string drawn = lines_as_drawn(sdl.get(), "Continuer...", width);
        EXPECT_EQ(drawn, "Continuer...") << width;
        std::unique_ptr<SDL_Surface, SurfaceFreer> surface(
            TTF_RenderUTF8_Blended_Wrapped(sdl.get(), drawn.c_str(), SDL_Color{255, 255, 255, 255}, 0));
        ASSERT_TRUE(surface) << TTF_GetError();
        EXPECT_EQ(surface->h, TTF_FontLineSkip(sdl.get())) << width;
    }
    for (const SceneLabel& label : scene_labels(PEDIACHIR_ASSETS)) {
        const auto font = theirs(label.bold, label.size);
        std::string drawn = lines_as_drawn(font.get(), label.text, static_cast<int>(label.width));
        std::string text = label.text;
        std::replace(drawn.begin(), drawn.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        EXPECT_EQ(drawn, text) << label.file << " : " << label.entry;
    }
}

} // namespace
} // namespace pediachir
