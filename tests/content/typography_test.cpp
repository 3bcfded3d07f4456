// The typography rules on texts a teacher could write.
#include "content/typography.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pediachir {
namespace {

struct Case {
    const char* text;
    const char* fault;  // a part of the one fault expected; nullptr when the text is right
};

// The invisible spaces are spelt out, so that the names of two cases differ visibly.
void PrintTo(const Case& c, std::ostream* os) {
    std::string name = c.text;
    for (const auto& [space, shown] : {std::pair{"\u202F", "<U+202F>"}, std::pair{"\u00A0", "<U+00A0>"}})
        for (auto at = name.find(space); at != std::string::npos; at = name.find(space, at))
            name.replace(at, std::string_view{space}.size(), shown);
    *os << name;
}

class Typography : public ::testing::TestWithParam<Case> {};

TEST_P(Typography, NamesTheOneFaultOrNone) {
    const auto faults = typography_faults(GetParam().text);
    if (!GetParam().fault) {
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << GetParam().text;
    EXPECT_NE(faults.front().find(GetParam().fault), std::string::npos) << faults.front();
}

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
    EXPECT_EQ(typography_faults("Fièvre : 40 °C ; douleur ? Oui ! « Non »...").size(), 8u);
}

} // namespace
} // namespace pediachir
