/*
 * Turns the text of pack.json into a PackManifest, or into French faults. A syntax error or a
 * document that is not an object ends the reading with a single fault. Past that, a table pairs
 * each key with its place, its test and its wording, and one loop applies it without stopping at a
 * fault, so one reading reports them together. A last loop looks for keys the table does not have.
 */
#include "pack_manifest.hpp"

#include "engine/json_error.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <set>

namespace pediachir {

namespace {

// An empty string gives false, which is how version refuses "1..2".
bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The length is tested first, so the indexes and substr calls stay in range. Two-digit strings
// compare as text in the order of their numbers.
bool iso_date(std::string_view s) {
    return s.size() == 10 && s[4] == '-' && s[7] == '-' && digits(s.substr(0, 4)) && digits(s.substr(5, 2)) &&
           digits(s.substr(8, 2)) && s.substr(5, 2) >= "01" && s.substr(5, 2) <= "12" && s.substr(8, 2) >= "01" &&
           s.substr(8, 2) <= "31";
}

// `parts` counts the dots passed: "1.2.3" reaches its last step with 2 and is accepted, "1.2" with
// 1 and is not; "1.2." fails on an empty last step.
bool version(std::string_view s) {
    int parts = 0;
    for (std::size_t start = 0;; ++parts) {
        const std::size_t dot = s.find('.', start);
        if (!digits(s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
        if (dot == std::string_view::npos) return parts == 2;
        start = dot + 1;
    }
}

} // namespace

// Good fields are written even when others are at fault, so `manifest` is complete only when the
// returned list is empty.
std::vector<std::string> read_manifest(const std::string& text, PackManifest& manifest) {
    std::vector<std::string> faults;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        faults.push_back(json_syntax_fault(e, text).describe());
        return faults;
    }
    if (!doc.is_object()) {
        faults.push_back("objet { \"title\": …, \"author\": …, \"date\": …, \"gameVersion\": … } attendu");
        return faults;
    }
    struct Field {
        const char* key;
        std::string* into;
        bool required;
        bool (*valid)(std::string_view);
        const char* expected;
    };
    const std::array<Field, 5> fields{{
        {"title", &manifest.title, true, [](std::string_view s) { return !s.empty(); }, "un titre"},
        {"author", &manifest.author, true, [](std::string_view s) { return !s.empty(); }, "un nom d'auteur"},
        {"date", &manifest.date, true, iso_date, "une date AAAA-MM-JJ"},
        {"gameVersion", &manifest.game_version, true, version, "la version du jeu, N.N.N"},
        {"description", &manifest.description, false, [](std::string_view) { return true; }, "un texte"},
    }};
    std::set<std::string> known;
    for (const Field& f : fields) {
        known.insert(f.key);
        const auto it = doc.find(f.key);
        if (it == doc.end()) {
            if (f.required) faults.push_back(std::string("« ") + f.key + " » manquant : " + f.expected + " attendu");
            continue;
        }
        // is_string must come first: get_ref throws on a value of another type.
        if (!it->is_string() || !f.valid(it->get_ref<const std::string&>())) {
            faults.push_back(std::string("« ") + f.key + " » : " + f.expected + " attendu, trouvé " + it->dump());
            continue;
        }
        *f.into = it->get<std::string>();
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!known.count(it.key()))
            faults.push_back("clé inconnue « " + it.key() + " » (title, author, date, gameVersion, description)");
    return faults;
}

} // namespace pediachir
