#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace pediachir {

enum class QuestionForm { Choice, Location };
enum class AnswerResult { Correct, Wrong };

// One quiz question answered: what a learning platform records as an
// interaction, so that a teacher sees which questions are missed most.
struct AnsweredQuestion {
    std::string condition;  // the condition's identifier, "Appendicectomie"
    std::string question;   // its step, "CestOu", "CestQuoi", "QuelsSignes", "QuelleSurveillance"
    QuestionForm form{QuestionForm::Choice};
    // Choice: the ticked boxes' digits, "2,3,4" (empty when none is ticked).
    // Location: the names of the objects pressed on the body, in order, comma-separated.
    std::string response;
    AnswerResult result{AnswerResult::Wrong};
    double latency{0};  // game seconds from the question's opening to its answer
    // Choice: the ticked boxes as the learner saw them, by their row from the
    // top ("a,c"), and the rows the key asks to tick.
    std::string ticked_rows;
    std::string right_rows;
    // Location: where each press landed on the body, in the words a screen
    // reader hears there ("ventre, en bas, côté droit de l'enfant"), in order.
    std::vector<std::string> places;
};

// The digits of the ticked boxes (box 1 first), comma-separated.
inline std::string ticked_boxes(std::span<const bool> checked) {
    std::string digits;
    for (std::size_t i = 0; i < checked.size(); ++i) {
        if (!checked[i]) continue;
        if (!digits.empty()) digits += ',';
        digits += std::to_string(i + 1);
    }
    return digits;
}

} // namespace pediachir
