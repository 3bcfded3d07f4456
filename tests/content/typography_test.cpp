// The typography rules on texts a teacher could write.
#include "content/typography.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pediachir {
namespace {

// Runs typography_faults and mend_typography over tables of short French texts. A row of the first
// table pairs a text with a fragment of the single message expected, or with a null pointer when
// no message may come. A row of the second pairs a text with its exact mended form, and the result
// is fed back to both functions, so that checker and mender are held to agree. Two plain tests
// cover a text with many faults and the spelling faults that mending leaves in place.
struct Case {
    const char* text;
    const char* fault;  // a part of the one fault expected; nullptr when the text is right
};

// The invisible spaces are spelt out, so that the names of two cases differ visibly.
void PrintTo(const Case& c, std::ostream* os) {
    std::string name = c.text;
    // U+202F takes three bytes in UTF-8 and U+00A0 two, so the length replaced is taken from the
    // string itself. The search resumes where it replaced; the shown form holds neither space, so
    // the loop ends.
    for (const auto& [space, shown] : {std::pair{"\u202F", "<U+202F>"}, std::pair{"\u00A0", "<U+00A0>"}})
        for (auto at = name.find(space); at != std::string::npos; at = name.find(space, at))
            name.replace(at, std::string_view{space}.size(), shown);
    *os << name;
}

class Typography : public ::testing::TestWithParam<Case> {};

TEST_P(Typography, NamesTheOneFaultOrNone) {
    const auto faults = typography_faults(GetParam().text);
    // The null case must leave before the search below, which cannot take a null pointer. The
    // message reads front() only when the expectation fails, that is, when the list has an
    // element.
    if (!GetParam().fault) {
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    // Stops the test on a wrong count, so front() below is never called on an empty list. A text
    // with two faults fails here even if one of them is the expected one.
    ASSERT_EQ(faults.size(), 1u) << GetParam().text;
    EXPECT_NE(faults.front().find(GetParam().fault), std::string::npos) << faults.front();
}

// Right texts stand beside wrong variants of the same words. The address, "Réponses 1 et 4" and
// "licence 1.1" guard against false alarms: a colon, a number before a word and a dot that must
// raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, Typography,
    ::testing::Values(Case{"C'est où\u202F?", nullptr},
                      Case{"C'est où ?", "espace fine insécable attendue avant « ? », trouvé une espace ordinaire"},
                      Case{"C'est où?", "avant « ? », trouvé aucune espace"},
                      Case{"Bravo\u00A0!", "avant « ! », trouvé une espace insécable"},
                      Case{"douleur\u202F; fièvre", nullptr},
                      Case{"douleur ; fièvre", "avant « ; »"},
                      Case{"Pourquoi\u202F?!", nullptr},
                      Case{"Réponse\u00A0: la deux", nullptr},
                      Case{"Réponse : la deux", "espace insécable attendue avant « : », trouvé une espace ordinaire"},
                      Case{"Réponse: la deux", "avant « : », trouvé aucune espace"},
                      Case{"https://example.org", nullptr},
                      Case{"«\u202Fgelée de groseille\u202F»", nullptr},
                      Case{"« gelée de groseille\u202F»", "après « « »"},
                      Case{"«\u202Fgelée de groseille »", "avant « » »"},
                      Case{"Et non…", nullptr},
                      Case{"Et non...", "« … » attendu"},
                      Case{"40\u00A0°C", nullptr},
                      Case{"40 °C", "entre le nombre et « °C », trouvé une espace ordinaire"},
                      Case{"40°C", "entre le nombre et « °C », trouvé aucune espace"},
                      Case{"38,5\u00A0°C", nullptr},
                      Case{"de 3 à 6\u00A0semaines", nullptr},
                      Case{"6 semaines", "« semaines »"},
                      Case{"avant 18 ans", "« ans »"},
                      Case{"Réponses 1 et 4", nullptr},
                      Case{"licence 1.1", nullptr},
                      Case{"au dessus du pli", "« au-dessus » attendu"},
                      Case{"accroché au caecum", "« cæcum » attendu"},
                      Case{"opérer l'hernie", "« la hernie » attendu"},
                      Case{"Cliquer sur le corps", "« appuyer » attendu"},
                      Case{"Appuyer sur le corps", nullptr}));

TEST(Typography, CountsEveryFaultOfALongText) {
    // One fault each for the colon, the degree sign, the semicolon, the question mark, the
    // exclamation mark, the opening and closing guillemets, and the three dots: eight.
    EXPECT_EQ(typography_faults("Fièvre : 40 °C ; douleur ? Oui ! « Non »...").size(), 8u);
}

// What the mending button gives for each space fault: the sign's space as
// French wants it, the space that stood there replaced, nothing else touched.
struct Mending {
    const char* text;
    // Compared as a whole, so a change anywhere else in the text fails too.
    const char* mended;
};

// Borrows the printer of Case, which reads only the text; the null fault is never looked at.
void PrintTo(const Mending& m, std::ostream* os) { PrintTo(Case{m.text, nullptr}, os); }

class TypographyMending : public ::testing::TestWithParam<Mending> {};

TEST_P(TypographyMending, PutsTheSpacesInAndLeavesNoSpaceFault) {
    const std::string mended = mend_typography(GetParam().text);
    EXPECT_EQ(mended, GetParam().mended);
    // Holds only for rows whose faults are all mendable: a misspelt word in this table would
    // survive the mending and fail here.
    EXPECT_TRUE(typography_faults(mended).empty()) << typography_faults(mended).front();
    EXPECT_EQ(mend_typography(mended), mended) << "a second press changes nothing";
}

// Some rows need two repairs at one place: "Et non... ?" gets both the single ellipsis sign and
// the narrow space before the question mark. The address and "Réponses 1 et 4" must come out as
// they went in.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypographyMending,
    ::testing::Values(Mending{"C'est où ?", "C'est où\u202F?"},
                      Mending{"C'est où?", "C'est où\u202F?"},
                      Mending{"Bravo\u00A0!", "Bravo\u202F!"},
                      Mending{"Pourquoi ?!", "Pourquoi\u202F?!"},
                      Mending{"douleur ; fièvre", "douleur\u202F; fièvre"},
                      Mending{"Réponse : la deux", "Réponse\u00A0: la deux"},
                      Mending{"Réponse: la deux", "Réponse\u00A0: la deux"},
                      Mending{"https://example.org", "https://example.org"},
                      Mending{"« gelée de groseille »", "«\u202Fgelée de groseille\u202F»"},
                      Mending{"«gelée»", "«\u202Fgelée\u202F»"},
                      Mending{"Et non...", "Et non…"},
                      Mending{"Et non... ?", "Et non…\u202F?"},
                      Mending{"40 °C", "40\u00A0°C"},
                      Mending{"40°C", "40\u00A0°C"},
                      Mending{"38,5 °C et 6 semaines", "38,5\u00A0°C et 6\u00A0semaines"},
                      Mending{"Réponses 1 et 4", "Réponses 1 et 4"},
                      Mending{"Fièvre : 40 °C ; douleur ? Oui ! « Non »...",
                              "Fièvre\u00A0: 40\u00A0°C\u202F; douleur\u202F? Oui\u202F! «\u202FNon\u202F»…"}));

TEST(TypographyMending, KeepsTheSpellingsForTheAuthor) {
    const std::string mended = mend_typography("Cliquer au dessus du caecum ?");
    EXPECT_EQ(mended, "Cliquer au dessus du caecum\u202F?");
    // The space is mended, so what remains is "Cliquer", "au dessus" and "caecum", one fault each.
    EXPECT_EQ(typography_faults(mended).size(), 3u);
}

} // namespace
} // namespace pediachir
