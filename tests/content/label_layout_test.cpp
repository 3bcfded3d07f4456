// Labels laid out with the game's font as the desktop game draws them.
#include "content/label_layout.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace pediachir {
namespace {

// Measures real text with the game's font files and checks where lines break and when a label
// overflows. The regular font is loaded once for the suite and then read by the fixture's tests,
// which pass it to the layout and overflow functions with a text, a font size and a box. The last
// test stands apart: it takes its box and size from a scene file and measures with the bold font.
class LabelLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto loaded = TrueTypeFont::load(std::string(PEDIACHIR_ASSETS) + "/fonts/Andika-Regular.ttf");
        ASSERT_TRUE(std::holds_alternative<TrueTypeFont>(loaded)) << std::get<std::string>(loaded);
        font = std::get<TrueTypeFont>(std::move(loaded));
    }
    // Static, so the font outlives each test's fixture object; optional, because it is empty until
    // the suite's set-up has filled it.
    static inline std::optional<TrueTypeFont> font;
};

TEST_F(LabelLayoutTest, ReadsTheFontsOwnMeasures) {
    EXPECT_EQ(font->units_per_em(), 2048);
    EXPECT_GT(font->ascender(), 0);
    EXPECT_LT(font->descender(), 0);
    for (const char32_t c : {U'\u202F', U'\u00A0', U'…', U'œ', U'«'}) EXPECT_TRUE(font->has_glyph(c));
    // The narrow no-break space must have its own smaller width: measured as an ordinary space,
    // French punctuation would make lines come out too wide.
    EXPECT_LT(font->advance(U'\u202F'), font->advance(U' '));
    EXPECT_GT(font->extent(U'É').y_max, font->extent(U'E').y_max);
    EXPECT_LT(font->extent(U'p').y_min, 0);
}

TEST_F(LabelLayoutTest, BreaksAtOrdinarySpacesAndLineBreaksOnly) {
    const LabelLayout one = lay_out_label(*font, "C'est quoi\u202F?", 22, 1000, 40);
    EXPECT_EQ(one.lines.size(), 1u);
    // The measured width serves as the limit: one pixel less must force a break. It falls at the
    // ordinary space, since U+202F ties the question mark to « quoi ».
    const int whole = one.widest;
    // Just too narrow for the whole: the question mark goes down with its word.
    const LabelLayout two = lay_out_label(*font, "C'est quoi\u202F?", 22, static_cast<float>(whole - 1), 80);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1], U"quoi\u202F?");
    EXPECT_EQ(lay_out_label(*font, "Un\nDeux", 22, 1000, 80).lines.size(), 2u);
}

TEST_F(LabelLayoutTest, SaysWhenATextSpillsOut) {
    EXPECT_FALSE(label_overflow(*font, "Une ligne courte", 22, 760, 52));
    const auto wide = label_overflow(*font, "Anticonstitutionnellement", 22, 120, 52);
    ASSERT_TRUE(wide);
    EXPECT_NE(wide->find("déborde en largeur"), std::string::npos) << *wide;
    // Narrow enough to wrap into three lines, in a box whose height takes two, so height is what
    // fails and not width.
    const auto tall = label_overflow(*font, "Trois lignes ne tiennent pas dans la hauteur de deux", 22, 200, 52);
    ASSERT_TRUE(tall);
    EXPECT_NE(tall->find("déborde en hauteur : 3 lignes en 22 px"), std::string::npos) << *tall;
}

TEST_F(LabelLayoutTest, RefusesAFileThatIsNoFont) {
    const auto loaded = TrueTypeFont::load(std::string(PEDIACHIR_FIXTURES) + "/content/cassee/texts/Menu.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_NE(std::get<std::string>(loaded).find("Menu.json"), std::string::npos);
    // A missing file comes back as an error string too, the same way as a file that is no font.
    EXPECT_TRUE(std::holds_alternative<std::string>(TrueTypeFont::load("/nonexistent/police.ttf")));
}

// The quiz writes its home button's label as it goes ("Continuer...", "...",
// "Accueil"): each fits the label on one line, whole, as the scene part sizes it.
TEST(HomeButtonLabel, HoldsEveryTextTheQuizWritesOnOneLine) {
    std::ifstream in(std::string(PEDIACHIR_ASSETS) + "/scenes/common/BoutonsEtapes.json");
    const nlohmann::json part = nlohmann::json::parse(in);
    nlohmann::json label;
    // A std::function, because the lambda has to call itself by name. It walks objects and arrays
    // alike, since the label may be nested at any depth; is_object() is tested first because
    // value() throws on other JSON types.
    std::function<void(const nlohmann::json&)> look = [&](const nlohmann::json& j) {
        if (j.is_object() && j.value("name", "") == "TextAccueil") label = j;
        if (j.is_structured())
            for (const auto& child : j) look(child);
    };
    look(part);
    // If no object had the name, label is still null and the test stops here, before its fields
    // are read.
    ASSERT_TRUE(label.is_object());
    // The measure below uses the bold font, so it means something only while the scene draws this
    // label in bold.
    ASSERT_TRUE(label["text"].value("bold", false));
    auto loaded = TrueTypeFont::load(std::string(PEDIACHIR_ASSETS) + "/fonts/Andika-Bold.ttf");
    ASSERT_TRUE(std::holds_alternative<TrueTypeFont>(loaded));
    const TrueTypeFont& bold = std::get<TrueTypeFont>(loaded);
    const float width = label["size"][0], height = label["size"][1];
    for (const char* text : {"Continuer...", "...", "Accueil"}) {
        const LabelLayout layout = lay_out_label(bold, text, label["text"]["size"], width, height);
        EXPECT_EQ(layout.lines.size(), 1u) << text;
        EXPECT_EQ(label_overflow(bold, text, label["text"]["size"], width, height), std::nullopt) << text;
    }
}

} // namespace
} // namespace pediachir
