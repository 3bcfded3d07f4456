#include "sheet_problem.hpp"

#include "engine/regular_file.hpp"

#include "utf8.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace pediachir {

namespace {

// Edits (a letter added, dropped or changed) from one key to the other, in characters.
std::size_t edits(const std::string& a, const std::string& b) {
    const std::u32string x = decode_utf8(a), y = decode_utf8(b);
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// Where `"key":` is in the file, looked for after where its parent was found.
std::optional<std::size_t> place_of_key(const std::string& text, const std::vector<std::string>& path) {
    std::size_t at = 0;
    for (const std::string& key : path) {
        const std::string quoted = "\"" + key + "\"";
        for (at = text.find(quoted, at); at != std::string::npos; at = text.find(quoted, at + 1)) {
            const std::size_t after = text.find_first_not_of(" \t\r\n", at + quoted.size());
            if (after != std::string::npos && text[after] == ':') break;
        }
        if (at == std::string::npos) return std::nullopt;
    }
    return at;
}

std::optional<int> line_of_key(const std::string& text, const std::vector<std::string>& path) {
    const auto at = place_of_key(text, path);
    if (!at) return std::nullopt;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*at), '\n'));
}

// The line of the n-th value (from 1) of the list that starts at `at`, or nothing.
std::optional<int> line_of_element(const std::string& text, std::size_t at, int n) {
    at = text.find('[', at);
    if (at == std::string::npos) return std::nullopt;
    int depth = 0, element = 1;
    bool in_string = false;
    for (std::size_t k = at; k < text.size(); ++k) {
        const char c = text[k];
        if (in_string) {
            if (c == '\\') ++k;
            else if (c == '"') in_string = false;
            continue;
        }
        if (depth == 1 && element == n && c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != ',')
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(k), '\n'));
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            if (--depth == 0) return std::nullopt;
        } else if (c == ',' && depth == 1) ++element;
    }
    return std::nullopt;
}

// A key of that part of the sheet that is no key the reader knows but
// nearly the one it looked for: "consigne de localistion".
std::optional<std::string> near_key(const nlohmann::json& part, const std::string& wanted) {
    if (!part.is_object()) return std::nullopt;
    for (auto it = part.begin(); it != part.end(); ++it)
        if (it.key() != wanted && edits(it.key(), wanted) <= 2) return it.key();
    return std::nullopt;
}

} // namespace

ContentProblem sheet_problem(const std::filesystem::path& assets, const FoundCondition& condition) {
    const std::string file = content_path("pathologies/" + condition.pathologie + ".json");
    std::string why = condition.error;
    if (why.starts_with(file + " : ")) why.erase(0, file.size() + 3);
    if (why.starts_with("ligne ")) return {file, "", why};  // the JSON helper has placed it already

    // "« accueil » : « rang » : entier attendu" names the path to the entry, then what is wrong.
    const std::string opening = "« ", closing = " » : ";
    std::vector<std::string> path;
    std::size_t said_at = 0;
    while (why.compare(said_at, opening.size(), opening) == 0) {
        const std::size_t close = why.find(closing, said_at);
        if (close == std::string::npos) break;
        path.push_back(why.substr(said_at + opening.size(), close - said_at - opening.size()));
        said_at = close + closing.size();
    }
    if (path.empty()) return {file, "", why};
    std::string text;
    (void)read_regular_file(assets / "pathologies" / (condition.pathologie + ".json"), text);

    std::optional<int> line = line_of_key(text, path);
    // An answer key's "case 3 : …" is its third value: the line of that box.
    const std::string after_path = why.substr(said_at);
    if (path.back().starts_with("clé ") && after_path.starts_with("case "))
        if (const auto at = place_of_key(text, path))
            if (const auto box = line_of_element(text, *at, std::atoi(after_path.c_str() + 5))) line = box;
    if (why.ends_with(" : valeur manquante")) {
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        const nlohmann::json* part = &doc;
        for (std::size_t i = 0; i + 1 < path.size() && part->is_object() && part->contains(path[i]); ++i) part = &(*part)[path[i]];
        if (const auto near = near_key(*part, path.back())) {
            std::vector<std::string> near_path(path.begin(), path.end() - 1);
            near_path.push_back(*near);
            line = line_of_key(text, near_path);
            why += " ; « " + *near + " » est-elle cette clé mal écrite ?";
        }
    }
    return {file, line ? "ligne " + std::to_string(*line) : "", why};
}

} // namespace pediachir
