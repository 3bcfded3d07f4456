/*
 * Turns a refused JSON text into a line, sometimes a column, and a French message.
 * json_syntax_fault sends the text through SyntaxWalk, a recursive descent whose methods return
 * false once a fault is stored in stop_; when it finds none, or goes too deep, the parser's own
 * position is used. at then converts the byte offset to a line and column. The walk's methods
 * share a cursor, i_, and a stack of unclosed brackets, open_, from which messages name the line
 * where a bracket was opened.
 */
#include "json_error.hpp"

#include <optional>
#include <vector>

namespace pediachir {

std::string JsonSyntaxFault::where() const {
    return "ligne " + std::to_string(line) + (column > 0 ? ", colonne " + std::to_string(column) : "");
}

std::string JsonSyntaxFault::describe() const { return where() + " : " + message; }

namespace {

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as JSON writes a number.
bool well_written_number(std::string_view w) {
    std::size_t k = 0;
    // Moves k past a run of digits and gives its length; a zero refuses forms such as -, 1. and
    // 2e+.
    const auto digits = [&] {
        const std::size_t from = k;
        while (k < w.size() && w[k] >= '0' && w[k] <= '9') ++k;
        return k - from;
    };
    if (k < w.size() && w[k] == '-') ++k;
    // A leading 0 stands alone, as JSON requires: for 012, k stops at 1 while the size is 3, and
    // the last test refuses it.
    if (k < w.size() && w[k] == '0') ++k;
    else if (digits() == 0) return false;
    if (k < w.size() && w[k] == '.') {
        ++k;
        if (digits() == 0) return false;
    }
    if (k < w.size() && (w[k] == 'e' || w[k] == 'E')) {
        ++k;
        if (k < w.size() && (w[k] == '+' || w[k] == '-')) ++k;
        if (digits() == 0) return false;
    }
    return k == w.size();
}

// Far deeper than any file of ours; past it the parser's own position is given.
constexpr int deepest = 512;

// The position is a byte offset into the text. An empty message means the walk gave up without a
// finding.
struct Stop {
    std::size_t at;
    std::string message;
    bool with_column{false};
};

// A second, forgiving reading of a text the parser refused, which knows what
// it expected at the place it stops and so can say what the author forgot.
// It checks the shape only (brackets, commas, colons, quotes, bare words);
// escapes, numbers and UTF-8 are the parser's.
class SyntaxWalk {
public:
    explicit SyntaxWalk(std::string_view text) : t_(text) {}

    // Gives nullopt when the shape holds, for instance when only an escape is wrong; the caller
    // then relies on the parser.
    std::optional<Stop> run() {
        // A byte order mark is not among the blanks of skip_space, and would otherwise be taken
        // for the start of a bare word.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
        skip_space();
        if (end()) return Stop{0, "fichier vide : un objet { … } attendu"};
        if (!value(0)) return stop_;
        skip_space();
        if (end()) return std::nullopt;
        const char c = t_[i_];
        if (c == '}' || c == ']') return Stop{i_, std::string("« ") + c + " » en trop : tout est déjà fermé avant lui"};
        // In {"a": 1}, "b": 2} the first } closes the whole document, and the walk stops here at
        // the comma.
        return Stop{i_, "texte après la fin du document : une « } » ou une « ] » en trop plus haut le ferme trop tôt"};
    }

private:
    // Pushed when object or array begins and popped at its closing bracket, so the back is the
    // innermost one still open.
    struct Open {
        char bracket;
        std::size_t at;
    };

    bool end() const { return i_ >= t_.size(); }
    void skip_space() {
        while (!end() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    static bool delimiter(char c) {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' ||
               c == '}' || c == '"';
    }
    // The false travels up through the callers, which stop at once, so the first fault recorded is
    // the one run returns.
    bool fail(std::size_t at, std::string message, bool with_column = false) {
        stop_ = Stop{at, std::move(message), with_column};
        return false;
    }
    // Past the last character, the innermost bracket still open is the one the author must close.
    bool unclosed() {
        std::size_t last = t_.size();
        while (last > 0 && (t_[last - 1] == ' ' || t_[last - 1] == '\n' || t_[last - 1] == '\r' || t_[last - 1] == '\t')) --last;
        const Open& open = open_.back();
        return fail(last > 0 ? last - 1 : 0,
                    open.bracket == '{' ? "accolade « } » manquante en fin de fichier : l'objet ouvert ligne " +
                                              line_of(open.at) + " n'est pas fermé"
                                        : "crochet « ] » manquant en fin de fichier : la liste ouverte ligne " +
                                              line_of(open.at) + " n'est pas fermée");
    }
    std::string line_of(std::size_t at) const {
        int line = 1;
        for (std::size_t k = 0; k < at && k < t_.size(); ++k) line += t_[k] == '\n';
        return std::to_string(line);
    }
    // Word-processor quotes, which the author meant as quotes.
    std::optional<std::string> curly_quote() const {
        // The plain apostrophe is in the list too, so 'name' gets the advice about straight double
        // quotes.
        for (const char* q : {"“", "”", "«", "»", "’", "'"})
            if (t_.substr(i_).starts_with(q)) return q;
        return std::nullopt;
    }
    std::string word() const {
        std::size_t k = i_;
        while (k < t_.size() && !delimiter(t_[k])) ++k;
        return std::string(t_.substr(i_, k - i_));
    }
    // A token as the author sees it, for the message: a bare word, or its first character.
    std::string shown_here() const {
        if (t_[i_] == '"') {
            // A quoted text is shown whole if it closes on the same line less than 40 bytes on.
            // Otherwise word() is empty, as a quote is a delimiter, and the quote alone is shown.
            const std::size_t close = t_.find('"', i_ + 1);
            if (close != std::string_view::npos && close - i_ < 40 && t_.substr(i_, close - i_).find('\n') == std::string_view::npos)
                return std::string(t_.substr(i_, close - i_ + 1));
        }
        const std::string w = word();
        return w.empty() ? std::string(1, t_[i_]) : w.substr(0, 40);
    }

    bool value(int depth) {
        // Bounds the recursion, which goes through value once per nesting level. The empty message
        // makes json_syntax_fault fall back on the parser's position.
        if (depth > deepest) return fail(i_, "");
        skip_space();
        if (end()) return unclosed();
        const char c = t_[i_];
        if (c == '{') return object(depth);
        if (c == '[') return array(depth);
        if (c == '"') return string();
        if (c == ',') return fail(i_, "virgule en trop : une valeur attendue à sa place", true);
        if (c == '}' || c == ']' || c == ':') return fail(i_, std::string("valeur manquante avant « ") + c + " »", true);
        if (const auto q = curly_quote())
            return fail(i_, "guillemet « " + *q + " » : entourer les textes de guillemets droits \"…\"", true);
        const std::string w = word();
        if (c == '-' || (c >= '0' && c <= '9')) {
            if (!well_written_number(w))
                return fail(i_, "nombre « " + w + " » mal écrit (par exemple 12, -3 ou 0.5)", true);
        } else if (w != "true" && w != "false" && w != "null") {
            return fail(i_, w.empty() ? "caractère inattendu" : "mot « " + w + " » sans guillemets : écrire \"" + w + "\"", true);
        }
        i_ += w.size();
        return true;
    }

    bool string() {
        const std::size_t open = i_++;
        while (!end()) {
            const auto c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c == '\\') {
                // Steps over the escaped character, so \" does not end the text. After a final
                // backslash i_ may pass the size, which end() still counts as the end.
                i_ += 2;
                continue;
            }
            if (c == '\n' || c == '\r') return fail(open, "guillemet fermant « \" » manquant : le texte ouvert ici continue à la ligne suivante", true);
            if (c < 0x20) return fail(i_, "caractère de contrôle (tabulation…) dans un texte : l'enlever ou écrire \\t", true);
            ++i_;
        }
        return fail(open, "guillemet fermant « \" » manquant : le texte ouvert ici va jusqu'à la fin du fichier", true);
    }

    // After a value, where a comma or a closing bracket was expected.
    bool after_value(std::size_t value_end, char closing) {
        // after_entry has already dealt with the end, a comma and the right closing bracket, so
        // whatever stands here is a fault and each path returns false.
        const char c = t_[i_];
        if ((c == '}' || c == ']') && c != closing)
            return fail(i_, std::string("« ") + c + " » trouvé, mais " +
                                (closing == '}' ? "l'objet ouvert ligne " + line_of(open_.back().at) + " attend sa « } »"
                                                : "la liste ouverte ligne " + line_of(open_.back().at) + " attend son « ] »"));
        if (c == ':') return fail(i_, closing == ']' ? "deux-points dans une liste : « { » manquante avant la clé ?"
                                                     : "deux-points en trop", true);
        const std::string before = line_of(value_end), here = line_of(i_);
        if (before != here) return fail(i_, "virgule manquante après la valeur de la ligne " + before);
        return fail(i_, "virgule manquante avant « " + shown_here() + " »", true);
    }

    // After an object's member or a list's element: a comma (another entry
    // follows), the closing bracket, or the fault that stands there.
    enum class Next { Entry, Closed, Fault };
    Next after_entry(std::optional<std::size_t>& comma, char closing) {
        // Taken before skip_space, while i_ is just past the value, so it is the offset of the
        // value's last byte.
        const std::size_t value_end = i_ - 1;
        skip_space();
        if (end()) return unclosed() ? Next::Closed : Next::Fault;
        if (t_[i_] == ',') {
            comma = i_++;
            return Next::Entry;
        }
        if (t_[i_] == closing) {
            ++i_;
            open_.pop_back();
            return Next::Closed;
        }
        return after_value(value_end, closing) ? Next::Closed : Next::Fault;
    }

    bool object(int depth) {
        open_.push_back({'{', i_++});
        skip_space();
        if (!end() && t_[i_] == '}') {
            ++i_;
            open_.pop_back();
            return true;
        }
        std::optional<std::size_t> comma;
        while (true) {
            skip_space();
            if (end()) return unclosed();
            const char c = t_[i_];
            if (c == '}' && comma) return fail(*comma, "virgule en trop après la dernière valeur, avant « } » de la ligne " + line_of(i_));
            if (c != '"') {
                if (const auto q = curly_quote()) return fail(i_, "guillemet « " + *q + " » : entourer les clés de guillemets droits \"…\"", true);
                // Catches a decimal comma: in {"a": 0,5} the value read is 0, and the 5 stands
                // where a key should begin.
                if (comma && c >= '0' && c <= '9')
                    return fail(i_, "clé attendue après la virgule ; un nombre s'écrit avec un point (0.5, pas 0,5)", true);
                const std::string w = word();
                if (!w.empty()) return fail(i_, "clé « " + w + " » sans guillemets : écrire \"" + w + "\"", true);
                return fail(i_, std::string("clé entre guillemets attendue, trouvé « ") + c + " »", true);
            }
            const std::size_t key_at = i_;
            if (!string()) return false;
            // Drops both quotes: for the key "ab" at offset 10, i_ is 14 afterwards and the length
            // is 14 - 10 - 2 = 2. Escapes stay as written.
            const std::string key(t_.substr(key_at + 1, i_ - key_at - 2));
            const std::size_t key_end = i_ - 1;
            skip_space();
            if (end()) return unclosed();
            // Placed on the key's closing quote, since the next token may stand on a later line.
            if (t_[i_] != ':') return fail(key_end, "deux-points « : » manquant après la clé « " + key + " »");
            ++i_;
            skip_space();
            if (end()) return unclosed();
            if (t_[i_] == ',' || t_[i_] == '}') return fail(i_, "valeur manquante après « \"" + key + "\" : »", true);
            if (!value(depth + 1)) return false;
            if (const Next next = after_entry(comma, '}'); next != Next::Entry) return next == Next::Closed;
        }
    }

    bool array(int depth) {
        open_.push_back({'[', i_++});
        skip_space();
        if (!end() && t_[i_] == ']') {
            ++i_;
            open_.pop_back();
            return true;
        }
        std::optional<std::size_t> comma;
        while (true) {
            skip_space();
            if (end()) return unclosed();
            // In [1,2,] comma holds 4 when the ] at 5 is met, so the fault points at the comma. An
            // empty list has already returned above.
            if (t_[i_] == ']' && comma) return fail(*comma, "virgule en trop après la dernière valeur, avant « ] » de la ligne " + line_of(i_));
            if (!value(depth + 1)) return false;
            if (const Next next = after_entry(comma, ']'); next != Next::Entry) return next == Next::Closed;
        }
    }

    std::string_view t_;
    std::size_t i_{0};
    std::vector<Open> open_;
    std::optional<Stop> stop_;
};

JsonSyntaxFault at(std::string_view text, std::size_t offset, std::string message, bool with_column) {
    JsonSyntaxFault f;
    f.message = std::move(message);
    std::size_t line_start = 0;
    for (std::size_t k = 0; k < offset && k < text.size(); ++k)
        if (text[k] == '\n') {
            ++f.line;
            line_start = k + 1;
        }
    if (with_column) {
        f.column = 1;
        // UTF-8 continuation bytes add nothing: after é (two bytes) and a, the offset is 3 bytes
        // past the line start and the column is 1 + 2 = 3.
        for (std::size_t k = line_start; k < offset && k < text.size(); ++k)
            f.column += (static_cast<unsigned char>(text[k]) & 0xC0) != 0x80;  // characters, not bytes
    }
    return f;
}

} // namespace

JsonSyntaxFault json_syntax_fault(const nlohmann::json::parse_error& error, std::string_view text) {
    if (auto stop = SyntaxWalk(text).run(); stop && !stop->message.empty())
        return at(text, stop->at, std::move(stop->message), stop->with_column);
    // The parser counts the characters it read; the last one is where it stopped.
    const std::size_t offset = error.byte > 0 ? std::min<std::size_t>(error.byte - 1, text.size()) : 0;
    // The parser names UTF-8 in its message for ill-formed bytes. The walk checks no encoding, so
    // such a text can reach this point.
    const bool encoding = std::string_view(error.what()).find("UTF-8") != std::string_view::npos;
    return at(text, offset,
              encoding ? "caractère mal codé : enregistrer le fichier en UTF-8" : "écriture JSON non reconnue à cet endroit", true);
}

} // namespace pediachir
