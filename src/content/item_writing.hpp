#pragma once

#include "content_check.hpp"
#include "pathology/found_conditions.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// One box of a check-box question as the learner reads it, and what the key says of it.
struct QuizOption {
    int box{0};
    std::string text;
    bool right{false};
};

// One check-box question: the boxes its key looks at, with their texts.
struct QuizItem {
    std::string texts_file;  // "assets/texts/Amygdalectomie.json", where a teacher rewords it
    std::string condition;   // "Amygdalectomie"
    std::string question;    // "CestQuoi", "QuelsSignes" or "QuelleSurveillance"
    std::vector<QuizOption> options;
};

inline constexpr std::string_view quiz_questions[] = {"CestQuoi", "QuelsSignes", "QuelleSurveillance"};

// The check-box questions of the playable sheets, their texts taken from the
// texts files their scenes name (a later file wins, as the game reads them).
// A question asked the same way by two sheets (a condition and its variant)
// is kept once.
std::vector<QuizItem> quiz_items(const std::filesystem::path& game, const FoundConditions& conditions);

// The words of a text, lower case, split at spaces, punctuation and apostrophes.
std::vector<std::string> option_words(std::string_view text);
// The first word that is not an article: « évaluer », « fièvre ».
std::string leading_word(std::string_view text);
// An absolute term (« jamais », « dès », « strictement », « tout »…) or a
// deadline (« trois jours », « 48 heures », « jusqu'au lendemain »).
bool has_absolute(std::string_view text);
// The length a learner sees, in characters.
std::size_t option_length(std::string_view text);

// Where the wording gives an answer away, from the item-writing guidance that
// medical schools follow (the NBME's guide, Haladyna's guidelines): right
// options notably longer than the wrong ones, or the longest option right
// more often than chance; absolute terms and deadlines only in wrong options;
// the words that open the right options opening no wrong one; a word found
// only in wrong options wherever it appears; a word in a right option of
// every question of a kind. Advice for the teacher: the game plays as well.
std::vector<ContentProblem> item_writing_advice(const std::vector<QuizItem>& items);

// Keys no learner can meet (or miss): a key that looks at no box, two boxes
// saying the same thing that the key wants one checked and the other not.
std::vector<ContentProblem> unmeetable_keys(const std::vector<QuizItem>& items);

} // namespace pediachir
