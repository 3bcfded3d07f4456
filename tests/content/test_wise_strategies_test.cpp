// A test-wise learner who answers by the wording alone, never by knowing the
// condition, must score no better than chance on each kind of question of
// the game's own sheets and texts. Chance is a learner who ticks as many
// boxes as the strategy does, at random: right with probability 1 / C(n, k)
// when that is the number of right boxes k among the n shown, else never.
#include "content/item_writing.hpp"
#include "pathology/found_conditions.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pediachir {
namespace {

using Kind = std::vector<const QuizItem*>;
// Which boxes a strategy ticks in one question, knowing every question of its kind.
using Strategy = std::function<std::vector<bool>(const QuizItem&, const Kind&)>;

std::size_t right_boxes(const QuizItem& item) {
    return static_cast<std::size_t>(std::count_if(item.options.begin(), item.options.end(), [](auto& o) { return o.right; }));
}

// The `count` longest options; a tie at the cut takes none of the tied ones,
// as a learner who cannot tell them apart by length would not.
std::vector<bool> longest(const QuizItem& item, std::size_t count) {
    std::vector<bool> tick(item.options.size(), false);
    for (std::size_t i = 0; i < item.options.size(); ++i) {
        std::size_t at_least_as_long = 0;
        for (const auto& other : item.options)
            at_least_as_long += option_length(other.text) >= option_length(item.options[i].text);
        tick[i] = at_least_as_long <= count;
    }
    return tick;
}

struct NamedStrategy {
    const char* name;
    Strategy pick;
};

const NamedStrategy strategies[] = {
    {"cocher ce qui commence comme les bonnes réponses",
     [](const QuizItem& item, const Kind& kind) {
         std::set<std::string> openers;
         for (const QuizItem* q : kind)
             for (const auto& o : q->options)
                 if (o.right) openers.insert(leading_word(o.text));
         std::vector<bool> tick;
         for (const auto& o : item.options) tick.push_back(openers.count(leading_word(o.text)) > 0);
         return tick;
     }},
    {"cocher la plus longue", [](const QuizItem& item, const Kind&) { return longest(item, 1); }},
    // The learner has noticed how many boxes questions of this kind want.
    {"cocher les plus longues, autant que de bonnes réponses",
     [](const QuizItem& item, const Kind&) { return longest(item, right_boxes(item)); }},
    {"ne jamais cocher un absolu ou un délai",
     [](const QuizItem& item, const Kind&) {
         std::vector<bool> tick;
         for (const auto& o : item.options) tick.push_back(!has_absolute(o.text));
         return tick;
     }},
};

double choose(std::size_t n, std::size_t k) {
    double r = 1;
    for (std::size_t i = 1; i <= k; ++i) r = r * static_cast<double>(n - k + i) / static_cast<double>(i);
    return r;
}

TEST(TestWiseStrategies, ScoreNoBetterThanChanceOnEachKindOfQuestion) {
    const auto game = testing::game_assets();
    const auto items = quiz_items(game, *find_conditions(game));
    std::ostringstream table;
    bool every_kind_seen = true;
    for (const std::string_view question : quiz_questions) {
        Kind kind;
        for (const QuizItem& item : items)
            if (item.question == question) kind.push_back(&item);
        every_kind_seen = every_kind_seen && kind.size() >= 7;
        for (const auto& strategy : strategies) {
            int right = 0;
            double chance = 0;
            for (const QuizItem* item : kind) {
                const std::vector<bool> tick = strategy.pick(*item, kind);
                bool all_right = true;
                std::size_t ticked = 0;
                for (std::size_t i = 0; i < item->options.size(); ++i) {
                    ticked += tick[i];
                    all_right = all_right && tick[i] == item->options[i].right;
                }
                right += all_right;
                chance += ticked == right_boxes(*item) ? 1.0 / choose(item->options.size(), ticked) : 0.0;
            }
            table << question << " | " << strategy.name << " | " << right << " sur " << kind.size() << " | hasard "
                  << chance << "\n";
            EXPECT_LE(right, chance + 1e-9) << question << " : " << strategy.name;
        }
    }
    EXPECT_TRUE(every_kind_seen) << "the seven conditions' three questions each";
    std::cout << table.str();
}

} // namespace
} // namespace pediachir
