// The item-writing advice of the content check, each on a small set of
// questions that has the flaw, beside the same set written without it.
#include "content/item_writing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pediachir {
namespace {

// Builds quiz questions in memory and checks what the writing advice and the key check say of
// them. A sound set of three questions serves as the baseline: each flawed case takes a fresh
// copy, changes a few options and expects one particular piece of advice, and the untouched set
// must get none. The key checks start from the same set, and the last test tries the word helpers
// directly on short phrases.
QuizItem item(const std::string& condition, const std::string& question, std::vector<QuizOption> options) {
    return {"assets/texts/" + condition + ".json", condition, question, std::move(options)};
}

std::string all_lines(const std::vector<ContentProblem>& found) {
    std::string all;
    for (const auto& p : found) all += p.describe() + "\n";
    return all;
}

// Three monitoring questions, written so that no wording gives an answer away:
// right and wrong options open with the same verbs, share their words, their
// lengths and their absolutes. Each flawed set below changes a few of them.
std::vector<QuizItem> sound_monitoring() {
    // Boxes are numbered from 1 but vectors from 0, so items[1].options[1] is box 2 of condition
    // B. The balance is deliberate: each opening verb starts one right option and two wrong ones,
    // and « tous les jours » appears once in a right option and once in a wrong one. A change of
    // wording here can set off advice in the sound-set test or alter the counts expected below.
    return {
        item("A", "QuelleSurveillance", {{1, "Surveiller le pansement tous les jours", true},
                                         {2, "Surveiller la fièvre avec une échelle", false},
                                         {3, "Laisser le pansement sans le regarder", false}}),
        item("B", "QuelleSurveillance", {{1, "Laisser la fièvre monter sans traiter", false},
                                         {2, "Évaluer la douleur avec une échelle", true},
                                         {3, "Évaluer le pansement tous les jours", false}}),
        item("C", "QuelleSurveillance", {{1, "Surveiller la douleur avec la fièvre", false},
                                         {2, "Laisser la fièvre sans la regarder", true},
                                         {3, "Évaluer le pansement sans le toucher", false}}),
    };
}

struct Flaw {
    const char* name;
    // A plain function pointer, so the lambdas given below must capture nothing.
    std::vector<QuizItem> (*make)();
    const char* entry;   // where the advice is said
    const char* phrase;  // what it says
};

// GoogleTest finds this by argument-dependent lookup and prints the flaw's name for the parameter.
void PrintTo(const Flaw& f, std::ostream* out) { *out << f.name; }

class ItemWritingAdvice : public ::testing::TestWithParam<Flaw> {};

TEST_P(ItemWritingAdvice, TheFlawIsToldWhereItIs) {
    const auto found = item_writing_advice(GetParam().make());
    const std::string all = all_lines(found);
    bool told = false;
    // Place and phrase must be in the same line of advice; found in two separate lines they do not
    // count. Other advice may come along, since one edit can upset more than one balance.
    for (const auto& p : found)
        told = told || (p.describe().find(GetParam().entry) != std::string::npos &&
                        p.describe().find(GetParam().phrase) != std::string::npos);
    EXPECT_TRUE(told) << all;
    for (const auto& p : found) EXPECT_NE(p.message.find("conseil : "), std::string::npos) << p.describe();
}

// Lengths are in characters. In the first case B's right answer grows to 79 against 37 and 35. In
// the second, 11 more characters give 49, 46 and 45 for the right answers, above wrong ones of at
// most 37, so the longest is right 3 times out of 3; in the sound set that holds for A alone. For
// the word in every right answer, two edits are enough because C's right option already has «
// fièvre ».
INSTANTIATE_TEST_SUITE_P(
    Flaws, ItemWritingAdvice,
    ::testing::Values(
        Flaw{"la bonne réponse la plus longue",
             [] {
                 auto items = sound_monitoring();
                 items[1].options[1].text = "Évaluer la douleur avec une échelle adaptée à l'âge de l'enfant, à heures fixes";
                 return items;
             },
             "assets/texts/B.json : question « QuelleSurveillance »", "nettement plus longues que les fausses"},
        Flaw{"la plus longue juste plus souvent que le hasard",
             [] {
                 auto items = sound_monitoring();
                 items[0].options[0].text += " et le soir";
                 items[1].options[1].text += " et le soir";
                 items[2].options[1].text += " et le soir";
                 return items;
             },
             "questions « QuelleSurveillance »", "la proposition la plus longue est juste dans 3 questions sur 3"},
        Flaw{"des absolus seulement dans les fausses",
             [] {
                 auto items = sound_monitoring();
                 items[0].options[0].text = "Surveiller le pansement matin et soir";
                 items[0].options[1].text = "Surveiller la fièvre dès le retour";
                 items[1].options[2].text = "Évaluer le pansement pendant trois jours";
                 return items;
             },
             "questions « QuelleSurveillance »", "termes absolus ou délais dans 2 propositions fausses et aucune juste"},
        Flaw{"les premiers mots des bonnes réponses",
             [] {
                 auto items = sound_monitoring();
                 items[0].options[0].text = "Guetter le pansement tous les jours";
                 items[1].options[1].text = "Guetter la douleur avec une échelle";
                 items[2].options[1].text = "Repérer la fièvre sans la regarder";
                 return items;
             },
             "questions « QuelleSurveillance »", "cocher les propositions qui commencent par « guetter », « repérer »"},
        Flaw{"un mot toujours faux",
             [] {
                 auto items = sound_monitoring();
                 items[0].options[2].text = "Laisser le pansement à jeun, sans le regarder";
                 items[1].options[0].text = "Laisser à jeun la fièvre monter sans traiter";
                 return items;
             },
             "questions « QuelleSurveillance » : mot « jeun »", "seulement dans des propositions fausses, 2 fois"},
        Flaw{"un mot dans chaque bonne réponse",
             [] {
                 auto items = sound_monitoring();
                 items[0].options[0].text = "Surveiller la fièvre et le pansement";
                 items[1].options[1].text = "Évaluer la douleur et la fièvre";
                 return items;
             },
             "questions « QuelleSurveillance »", "« fièvre » est dans une bonne réponse de chacune des 3 questions"}));

// Guards against advice given too readily: the flawed cases alone would still pass if the advice
// were given for any set.
TEST(ItemWritingAdvice, TheSoundSetGetsNone) {
    const auto found = item_writing_advice(sound_monitoring());
    EXPECT_TRUE(found.empty()) << all_lines(found);
}

TEST(UnmeetableKeys, TwoBoxesSayingTheSameThingWithOpposedRulesAreAProblem) {
    std::vector<QuizItem> items = sound_monitoring();
    // Box 3 now differs from box 2 by a comma alone, yet box 2 is to be ticked and box 3 is not.
    // The comparison therefore has to ignore punctuation.
    items[1].options[2].text = "Évaluer la douleur, avec une échelle";
    const auto found = unmeetable_keys(items);
    ASSERT_EQ(found.size(), 1u) << all_lines(found);
    EXPECT_EQ(found[0].file, "assets/texts/B.json");
    EXPECT_NE(found[0].message.find("les cases 2 et 3 disent la même chose"), std::string::npos) << found[0].message;
    EXPECT_TRUE(unmeetable_keys(sound_monitoring()).empty());
}

TEST(UnmeetableKeys, AKeyThatLooksAtNoBoxIsAProblem) {
    std::vector<QuizItem> items = sound_monitoring();
    // With no options left, no answer could be wrong. The problem is filed under the condition's
    // assets/pathologies file, where the key is, and not under its texts.
    items[2].options.clear();
    const auto found = unmeetable_keys(items);
    ASSERT_EQ(found.size(), 1u) << all_lines(found);
    EXPECT_EQ(found[0].describe(),
              "assets/pathologies/C.json : « clé QuelleSurveillance » : la clé ne regarde aucune case : toute réponse serait juste");
}

TEST(ItemWords, OpenersAbsolutesAndLengthsAreReadAsALearnerReadsThem) {
    // Articles are skipped, elided ones included: « L'ablation » gives « ablation » and « Une
    // fièvre » gives « fièvre ». Lowercasing has to reach accented capitals, as « Évaluer » shows.
    EXPECT_EQ(leading_word("L'ablation des amygdales"), "ablation");
    EXPECT_EQ(leading_word("Évaluer la douleur"), "évaluer");
    EXPECT_EQ(leading_word("Une fièvre à 40 °C"), "fièvre");
    // A duration counts as an absolute whether its number is in digits or in words.
    for (const char* absolute : {"Garder l'enfant strictement alité", "Retirer dès le soir", "Laisser à jeun 48 heures",
                                 "Laisser à jeun trois jours", "Jusqu'au lendemain", "Considérer tout vomissement"})
        EXPECT_TRUE(has_absolute(absolute)) << absolute;
    // Near misses: a number that is a temperature and no delay, « chaque », and words that merely
    // begin like others must not be flagged.
    for (const char* plain : {"Une fièvre à 40 °C", "Noter chaque vomissement", "Des otites à répétition", "Un testicule"})
        EXPECT_FALSE(has_absolute(plain)) << plain;
    // Characters are counted, not bytes: É takes two bytes in UTF-8, so a byte count would give 8.
    EXPECT_EQ(option_length("Évaluer"), 7u);
}

} // namespace
} // namespace pediachir
