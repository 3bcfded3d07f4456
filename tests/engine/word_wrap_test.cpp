// The one rule every front-end breaks lines by: at spaces and line breaks,
// never inside a word, each line as full as the width allows.
#include "engine/word_wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pediachir {
namespace {

struct Wrapping {
    const char* text;
    float width;  // in bytes: each counts one
    std::vector<std::string> lines;
};

class WordWrap : public ::testing::TestWithParam<Wrapping> {};

TEST_P(WordWrap, BreaksAtSpacesOnly) {
    const Wrapping& w = GetParam();
    const auto lines = wrap_words(std::string(w.text), w.width, [](const std::string& s) { return s.size(); });
    EXPECT_EQ(lines, w.lines) << w.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WordWrap,
    ::testing::Values(Wrapping{"Continuer...", 11, {"Continuer..."}},      // too wide: whole, not "Continuer.." and "."
                      Wrapping{"Continuer...", 3, {"Continuer..."}},
                      Wrapping{"un deux trois", 7, {"un deux", "trois"}},  // "un deux" fits exactly
                      Wrapping{"un deux trois", 6, {"un", "deux", "trois"}},
                      Wrapping{"un deux trois", 100, {"un deux trois"}},
                      Wrapping{"un\ndeux trois", 100, {"un", "deux trois"}},  // the text's own breaks stay
                      Wrapping{"un\n\ndeux", 100, {"un", "", "deux"}},
                      Wrapping{"", 10, {""}},
                      Wrapping{"Voir la suite… maintenant", 16, {"Voir la suite…", "maintenant"}}));

TEST(WordWrap, WorksOnCodePointsAsOnBytes) {
    const auto lines = wrap_words(std::u32string(U"é è à"), 3, [](const std::u32string& s) { return s.size(); });
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"é è", U"à"}));
}

} // namespace
} // namespace pediachir
