/*
 * Turns the check-box questions of the playable conditions into plain data, then looks for keys
 * that cannot be met and for wording that gives the answer away. quiz_items joins each answer key
 * with the texts of its boxes; the two judging functions work on that list alone and read no file.
 * Words are compared after option_words has lowered and split them, so case and punctuation do not
 * count. Several pieces of advice come from playing a simple rule, such as ticking the longest
 * option, and comparing its score with that of chance.
 */
#include "item_writing.hpp"

#include "scene_scan.hpp"
#include "utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace pediachir {

namespace fs = std::filesystem;

namespace {

// Lower case for the letters our texts use, accented capitals included.
char32_t lower(char32_t c) {
    // In the ASCII and Latin-1 ranges a capital and its small letter are 32 apart: É (0xC9)
    // becomes é (0xE9). 0xD7 is the multiplication sign, which sits among the capitals and must
    // stay as it is.
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x152) return 0x153;  // Œ
    return c;
}

// Expects a character already lowered: a capital is not a letter here and would cut the word.
// Digits count, so that "48" is a word, and so does the hyphen, so that "quarante-huit" stays
// whole; 0xF7 is the division sign.
bool is_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || c == 0x153 ||
           c == U'-';
}

// "l" and "d" stand for l' and d', because the apostrophe splits a word in two.
const std::set<std::string> articles{"le", "la", "les", "l", "un", "une", "des", "du", "de", "d"};

// Words that carry no meaning of their own: they are never a clue.
const std::set<std::string> small_words{
    "le", "la", "les", "l", "un", "une", "des", "du", "de", "d", "au", "aux", "et", "ou", "en", "à", "a", "par",
    "pour", "sur", "sous", "dans", "avec", "sans", "son", "sa", "ses", "se", "s", "qui", "que", "qu", "ne", "n",
    "pas", "plus", "il", "elle", "y", "est", "sont", "ce", "cette", "chez", "leur", "lui", "même", "comme",
    "jusqu", "après", "avant", "quand", "lors", "puis", "très", "bien", "peu", "fois", "pendant", "entre"};

// These lists are compared with words from option_words, so entries must be in lower case, accents
// kept, with no apostrophe or space.
const std::set<std::string> absolute_words{
    "jamais", "toujours", "tout", "toute", "tous", "toutes", "strictement", "dès", "aucun", "aucune", "uniquement",
    "systématiquement", "immédiatement", "exclusivement", "obligatoirement", "seulement", "rien", "lendemain"};
const std::set<std::string> counts{"un", "une", "deux", "trois", "quatre", "cinq", "six", "sept", "huit",
                                   "dix", "douze", "quinze", "vingt", "quarante-huit", "soixante-douze"};
const std::set<std::string> time_units{"h", "heure", "heures", "jour", "jours", "nuit", "nuits", "semaine",
                                       "semaines", "mois", "minute", "minutes"};

// all_of is true for an empty string, so an empty word would pass as a count; option_words never
// gives one.
bool is_count(const std::string& word) {
    return counts.count(word) || std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string number_text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    std::string s = buffer;
    // French decimal comma: 12.34 gives "12,3".
    if (auto dot = s.find('.'); dot != std::string::npos) s[dot] = ',';
    return s;
}

std::string quoted_list(const std::set<std::string>& words, std::size_t at_most = 4) {
    std::string s;
    std::size_t n = 0;
    for (const auto& w : words) {
        // Reached only when there is one more word than allowed, so exactly four words are listed
        // without the ellipsis and a fifth brings it.
        if (n == at_most) return s + "…";
        s += (n++ ? ", « " : "« ") + w + " »";
    }
    return s;
}

// Multiplies and divides in step, which keeps each intermediate value a whole number: for 5 and 2,
// r goes from 1 to 4, then 4 * 5 / 2 = 10. With k = 0 the result is 1.
double choose(int n, int k) {
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// A learner who ticks `ticked` boxes at random is right this often.
double chance_with(const QuizItem& item, std::size_t ticked) {
    const auto right = static_cast<std::size_t>(std::count_if(item.options.begin(), item.options.end(), [](auto& o) { return o.right; }));
    // Ticking the wrong number of boxes can never be right, hence 0. Otherwise one combination
    // among all those of that size is right: 2 right options out of 5 give 1/10.
    return ticked == right ? 1.0 / choose(static_cast<int>(item.options.size()), static_cast<int>(right)) : 0.0;
}

// `right` counts the questions a rule answers fully; `chance` adds up the probabilities, so it is
// the number of right answers to expect from ticking as many boxes at random.
struct StrategyScore {
    int right{0};
    double chance{0};
    // One success proves nothing, hence at least two. The small margin keeps rounding in the sum
    // of fractions from passing for a better score.
    [[nodiscard]] bool beats_chance() const { return right >= 2 && right > chance + 1e-9; }
};

// Ticks the options a rule picks in every question of a kind.
template <class Pick>
StrategyScore play(const std::vector<const QuizItem*>& items, Pick pick) {
    StrategyScore s;
    for (const QuizItem* item : items) {
        std::size_t ticked = 0;
        bool all_right = true;
        for (const auto& o : item->options) {
            const bool tick = pick(*item, o);
            ticked += tick;
            // A question counts as right only if the rule ticks all the right options and none of
            // the others; there is no partial score.
            all_right = all_right && tick == o.right;
        }
        s.right += all_right;
        // Chance is worked out from the number of boxes the rule really ticked in this question,
        // so a rule that ticks nothing where something is right adds 0.
        s.chance += chance_with(*item, ticked);
    }
    return s;
}

std::string question_entry(const QuizItem& item) { return "question « " + item.question + " »"; }

std::string kind_entry(std::string_view question) { return "questions « " + std::string(question) + " »"; }

const std::string every_texts_file = content_path("texts");

std::string advice(const std::string& message) { return "conseil : " + message; }

} // namespace

std::vector<std::string> option_words(std::string_view text) {
    std::vector<std::string> words;
    std::u32string word;
    // The added space closes the last word, which would otherwise never be pushed. "L'appendicite,
    // 48 h" gives "l", "appendicite", "48", "h".
    for (const char32_t c : decode_utf8(text) + U' ') {
        const char32_t l = lower(c);
        if (is_letter(l)) {
            word += l;
            continue;
        }
        while (!word.empty() && word.back() == U'-') word.pop_back();
        // Empty when two separators follow each other, or when the word was made only of hyphens.
        if (!word.empty()) words.push_back(encode_utf8(word));
        word.clear();
    }
    return words;
}

// "Une douleur" gives "douleur". A text with only articles, or no word at all, gives an empty
// string.
std::string leading_word(std::string_view text) {
    for (const auto& w : option_words(text))
        if (!articles.count(w)) return w;
    return {};
}

// Looks for a word of the absolute list, or a count directly followed by a unit of time: "48 h"
// and "deux jours" match, "deux grands jours" does not.
bool has_absolute(std::string_view text) {
    const auto words = option_words(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (absolute_words.count(words[i])) return true;
        if (i + 1 < words.size() && is_count(words[i]) && time_units.count(words[i + 1])) return true;
    }
    return false;
}

// Counts code points and not bytes, so that accented letters do not make an option look longer:
// "é" is 1, though it takes two bytes in UTF-8.
std::size_t option_length(std::string_view text) { return decode_utf8(text).size(); }

std::vector<QuizItem> quiz_items(const fs::path& game, const FoundConditions& conditions) {
    std::vector<QuizItem> items;
    for (const FoundCondition& c : conditions.all) {
        if (!c.playable()) continue;
        const PathologySheet& sheet = *c.sheet;
        const ContentJson scene = read_content_json(game / "scenes" / (sheet.scene + ".json"));
        // A scene that cannot be read, or has no list of texts, gives no question, and nothing is
        // reported from here.
        if (!scene.doc || !scene.doc->is_object() || !scene.doc->contains("texts") || !(*scene.doc)["texts"].is_array()) continue;
        // When two texts files of the scene hold the same key, the one listed later replaces the
        // earlier.
        std::map<std::string, std::pair<std::string, std::string>> texts;  // key → (text, its file)
        for (const auto& file : (*scene.doc)["texts"]) {
            if (!file.is_string()) continue;
            const ContentJson read = read_content_json(game / file.get<std::string>());
            if (!read.doc || !read.doc->is_object()) continue;
            for (auto it = read.doc->begin(); it != read.doc->end(); ++it)
                if (it.value().is_string()) texts[it.key()] = {it.value().get<std::string>(), content_path(file.get<std::string>())};
        }
        // Pairs each question's name with its key by position, so this order must follow that of
        // quiz_questions.
        const std::pair<std::string_view, const AnswerKey*> keys[] = {
            {quiz_questions[0], &sheet.definition_key}, {quiz_questions[1], &sheet.signs_key}, {quiz_questions[2], &sheet.monitoring_key}};
        for (const auto& [question, key] : keys) {
            QuizItem item{content_path("pathologies/" + sheet.pathologie + ".json"), sheet.pathologie, std::string(question), {}};
            bool every_text_found = true;
            // Boxes are numbered from 1 in the text keys ("QuelsSignes.2") but from 0 in the
            // answer key, hence n - 1.
            for (int n = 1; n <= max_check_boxes; ++n) {
                if ((*key)[n - 1] == BoxRule::NotLookedAt) continue;
                const auto found = texts.find(item.question + "." + std::to_string(n));
                // A text not found is said where it is missing; its question is not judged on it.
                every_text_found = every_text_found && found != texts.end();
                if (found == texts.end()) continue;
                // The question is filed under the texts file of its first option, even if other
                // options come from another file.
                if (item.options.empty()) item.texts_file = found->second.second;
                item.options.push_back({n, found->second.first, (*key)[n - 1] == BoxRule::Checked});
            }
            // A key that looks at no box leaves this flag true, so its question goes into the list
            // with no options; unmeetable_keys relies on that to report it.
            if (!every_text_found) continue;
            // Conditions may share a question word for word. Only the first is kept, so that a
            // copy does not weigh twice in the counts of the advice; the box numbers are not
            // compared, only the texts, their order and which are right.
            const bool seen = std::any_of(items.begin(), items.end(), [&](const QuizItem& other) {
                if (other.question != item.question || other.options.size() != item.options.size()) return false;
                for (std::size_t i = 0; i < item.options.size(); ++i)
                    if (other.options[i].text != item.options[i].text || other.options[i].right != item.options[i].right) return false;
                return true;
            });
            // Must come after the search above, which still reads `item`; the move leaves it
            // empty.
            if (!seen) items.push_back(std::move(item));
        }
    }
    return items;
}

std::vector<ContentProblem> unmeetable_keys(const std::vector<QuizItem>& items) {
    std::vector<ContentProblem> problems;
    for (const QuizItem& item : items) {
        const std::string entry = question_entry(item);
        // Named by the condition's sheet rather than by texts_file, which is still empty when
        // there are no options.
        if (item.options.empty()) {
            problems.push_back({content_path("pathologies/" + item.condition + ".json"), "« clé " + item.question + " »",
                                "la clé ne regarde aucune case : toute réponse serait juste"});
            continue;
        }
        // j starts after i, so each pair is compared once and a contradiction gives one line, not
        // two.
        for (std::size_t i = 0; i < item.options.size(); ++i)
            for (std::size_t j = i + 1; j < item.options.size(); ++j) {
                const auto& a = item.options[i];
                const auto& b = item.options[j];
                // Compares words and not raw texts, so "Fièvre." and "fièvre" are the same to the
                // learner. Two equal options that are both right, or both wrong, are let through.
                if (a.right != b.right && option_words(a.text) == option_words(b.text))
                    problems.push_back({item.texts_file, entry,
                                        "les cases " + std::to_string(a.box) + " et " + std::to_string(b.box) +
                                            " disent la même chose, mais la clé veut l'une cochée et l'autre non : "
                                            "la réponse juste ne peut pas se trouver"});
            }
    }
    return problems;
}

std::vector<ContentProblem> item_writing_advice(const std::vector<QuizItem>& items) {
    std::vector<ContentProblem> found;

    // Per question: the right options notably longer than the wrong ones.
    for (const QuizItem& item : items) {
        double right_length = 0, wrong_length = 0;
        int rights = 0, wrongs = 0;
        for (const auto& o : item.options) {
            (o.right ? right_length : wrong_length) += static_cast<double>(option_length(o.text));
            ++(o.right ? rights : wrongs);
        }
        // With no right or no wrong option there is nothing to compare, and the averages below
        // would divide by zero.
        if (rights == 0 || wrongs == 0) continue;
        right_length /= rights;
        wrong_length /= wrongs;
        // Wrong options of 20 characters on average allow right ones of up to 25; beyond that the
        // advice is given.
        if (right_length > 1.25 * wrong_length)
            found.push_back({item.texts_file, question_entry(item),
                             advice("les bonnes réponses sont nettement plus longues que les fausses (" +
                                    number_text(right_length) + " caractères en moyenne contre " + number_text(wrong_length) +
                                    ") : la longueur désigne la réponse")});
    }

    for (const std::string_view question : quiz_questions) {
        std::vector<const QuizItem*> kind;
        for (const QuizItem& item : items)
            if (item.question == question) kind.push_back(&item);
        // A pattern needs at least two questions of the same kind to show.
        if (kind.size() < 2) continue;
        const std::string entry = kind_entry(question);
        const std::string of_all = " questions sur " + std::to_string(kind.size());

        const StrategyScore longest = play(kind, [](const QuizItem& item, const QuizOption& o) {
            // The option counts itself, so the result is 1 only if it is strictly the longest.
            // With lengths 12, 20 and 20, both long ones get 2 and the rule ticks nothing.
            const auto longer = std::count_if(item.options.begin(), item.options.end(),
                                              [&](const QuizOption& other) { return option_length(other.text) >= option_length(o.text); });
            return longer == 1;
        });
        if (longest.beats_chance())
            found.push_back({every_texts_file, entry,
                             advice("la proposition la plus longue est juste dans " + std::to_string(longest.right) + of_all +
                                    " (le hasard en donnerait " + number_text(longest.chance) + ")")});

        // The rule is drawn from the answers it is then played on, so it ticks each right option.
        // It fails a question only where a wrong option opens with one of the same words.
        std::set<std::string> right_openers;
        for (const QuizItem* item : kind)
            for (const auto& o : item->options)
                if (o.right) right_openers.insert(leading_word(o.text));
        const StrategyScore openers = play(kind, [&](const QuizItem&, const QuizOption& o) { return right_openers.count(leading_word(o.text)) > 0; });
        if (openers.beats_chance())
            found.push_back({every_texts_file, entry,
                             advice("cocher les propositions qui commencent par " + quoted_list(right_openers) +
                                    " (les premiers mots des bonnes réponses) répond juste à " + std::to_string(openers.right) +
                                    of_all + " (le hasard en donnerait " + number_text(openers.chance) + ")")});

        int right_absolutes = 0, wrong_absolutes = 0;
        std::string example;
        for (const QuizItem* item : kind)
            for (const auto& o : item->options)
                if (has_absolute(o.text)) {
                    ++(o.right ? right_absolutes : wrong_absolutes);
                    if (!o.right && example.empty()) example = o.text;
                }
        // One right option with such a term is enough to silence the advice, since ruling them all
        // out would then cost a right answer.
        if (wrong_absolutes >= 2 && right_absolutes == 0)
            found.push_back({every_texts_file, entry,
                             advice("termes absolus ou délais dans " + std::to_string(wrong_absolutes) +
                                    " propositions fausses et aucune juste (« " + example +
                                    " ») : les écarter suffit à éviter les fausses")});

        // A word in a right option of every question of the kind.
        std::map<std::string, int> questions_with;
        for (const QuizItem* item : kind) {
            // A set per question, so a word repeated in several right options of one question adds
            // only 1 and the total can be compared with the number of questions.
            std::set<std::string> words;
            for (const auto& o : item->options)
                if (o.right)
                    for (const auto& w : option_words(o.text))
                        if (!small_words.count(w) && option_length(w) >= 4) words.insert(w);
            for (const auto& w : words) ++questions_with[w];
        }
        // With only two questions a shared word could easily be chance, so three are needed.
        if (kind.size() >= 3)
            for (const auto& [word, n] : questions_with)
                if (n == static_cast<int>(kind.size()))
                    found.push_back({every_texts_file, entry,
                                     advice("« " + word + " » est dans une bonne réponse de chacune des " +
                                            std::to_string(kind.size()) + " questions : le mot suffit à la trouver")});
    }

    // A word found only in wrong options of a kind of question, in two conditions or more.
    struct Uses {
        int right{0}, wrong{0};
        std::set<std::string> conditions;
        std::string example;
    };
    std::map<std::pair<std::string, std::string>, Uses> uses;  // (question, word)
    for (const QuizItem& item : items)
        for (const auto& o : item.options) {
            // A word repeated inside one option counts once, so `right` and `wrong` are numbers of
            // options.
            std::set<std::string> words;
            for (const auto& w : option_words(o.text))
                if (!small_words.count(w) && option_length(w) >= 4) words.insert(w);
            for (const auto& w : words) {
                Uses& u = uses[{item.question, w}];
                ++(o.right ? u.right : u.wrong);
                u.conditions.insert(item.condition);
                // Keeps the first wrong option that holds the word, to quote in the advice.
                if (u.example.empty() && !o.right) u.example = o.text;
            }
        }
    // Waits until all the items are counted, because a right option met late can still clear a
    // word. Two wrong options of the same condition are not enough: the word must return in
    // another one.
    for (const auto& [where, u] : uses)
        if (u.right == 0 && u.wrong >= 2 && u.conditions.size() >= 2)
            found.push_back({every_texts_file, kind_entry(where.first) + " : mot « " + where.second + " »",
                             advice("seulement dans des propositions fausses, " + std::to_string(u.wrong) + " fois (« " +
                                    u.example + " ») : le mot suffit à les écarter")});
    return found;
}

} // namespace pediachir
