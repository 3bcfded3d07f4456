// Answered questions: the response text of ticked boxes and the simulator's trace event.
#include "engine/answered_question.hpp"
#include "frontends/headless/headless_platform.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

namespace pediachir {
namespace {

// Checks how ticked boxes become response text, then how the headless platform reports answers.
// Box positions count from 1 and are joined by commas. Answers go through the platform into a
// trace written to a string, which is parsed back and compared whole.
TEST(TickedBoxes, ListsTheDigitsOfTheTickedBoxesInOrder) {
    struct Case {
        std::vector<bool> checked;
        const char* digits;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, ""},
        {{false, true, false, false, false}, "2"},
        {{true, false, false, true, false, false}, "1,4"},
        {{false, true, true, true, false, false, true}, "2,3,4,7"},
    };
    for (const auto& c : cases) {
        // A vector of bool packs its bits and cannot be viewed as a span of bool, hence the plain
        // array. It limits a row to seven boxes.
        std::array<bool, 7> boxes{};
        std::copy(c.checked.begin(), c.checked.end(), boxes.begin());
        // The span is cut to the row's own length, so the array's unused tail is not passed on.
        EXPECT_EQ(ticked_boxes(std::span<const bool>(boxes.data(), c.checked.size())), c.digits);
    }
}

TEST(HeadlessAnswers, EachAnsweredQuestionIsOneTraceEventAtItsTime) {
    std::ostringstream out;
    double now = 12.5;
    // The clock reads the variable by reference: setting it to 20 below is what dates the second
    // event.
    Trace trace(out, [&] { return now; });
    HeadlessPlatform platform(trace);
    platform.question_answered({"Appendicectomie", "CestOu", QuestionForm::Location, "ZoneReponse",
                                AnswerResult::Correct, 1.5, "", "", {"ventre, en bas, côté droit de l'enfant"}});
    now = 20;
    platform.question_answered({"Appendicectomie", "QuelsSignes", QuestionForm::Choice, "2,3",
                                AnswerResult::Wrong, 2.25, "a,d", "a,b,c", {}});

    std::vector<nlohmann::json> events;
    std::istringstream lines(out.str());
    // Each line must be a complete JSON value; parse throws on anything else and the test fails.
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    // Whole objects are compared, so absent keys count: the first event has no row lists, given as
    // empty strings, and the second no places, given as an empty list.
    const std::vector<nlohmann::json> expected{
        {{"ev", "answer"}, {"t", 12.5}, {"condition", "Appendicectomie"}, {"question", "CestOu"},
         {"form", "location"}, {"response", "ZoneReponse"}, {"result", "correct"}, {"latency", 1.5},
         {"places", {"ventre, en bas, côté droit de l'enfant"}}},
        {{"ev", "answer"}, {"t", 20}, {"condition", "Appendicectomie"}, {"question", "QuelsSignes"},
         {"form", "choice"}, {"response", "2,3"}, {"result", "wrong"}, {"latency", 2.25},
         {"ticked_rows", "a,d"}, {"right_rows", "a,b,c"}},
    };
    EXPECT_EQ(events, expected);
}

} // namespace
} // namespace pediachir
