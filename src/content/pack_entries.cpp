/*
 * Judges a content pack from the list of its entries and from the text of its manifest, without
 * inflating a file. Each entry goes through a path check, then a check of its folder and
 * extension, then the size limits, and one with a faulty path stops at the first stage. The total
 * size and the presence of the manifest are gathered in the same loop and judged after it.
 * Problems are collected rather than thrown, so one call can report several, though a manifest
 * that is not a JSON object yields a single line. The two public functions do not depend on each
 * other's results.
 */
#include "pack_entries.hpp"

#include "engine/json_error.hpp"
#include "utf8.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <regex>
#include <set>
#include <string_view>

namespace pediachir {

namespace {

// The data each folder of assets/ takes.
struct DataFolder {
    // The final slash matters: without it « assets/scenes2/x.json » would pass for a file of the
    // scenes folder.
    std::string_view folder;
    // Written in lower case, since only the path is folded when they are compared. Unused slots
    // are empty strings, which every reader of the table has to pass over.
    std::array<std::string_view, 3> extensions;
};
constexpr std::array<DataFolder, 5> data_folders{{{"assets/pathologies/", {".json"}},
                                                  {"assets/scenes/", {".json"}},
                                                  {"assets/texts/", {".json"}},
                                                  {"assets/sprites/", {".svg", ".png", ".webp"}},
                                                  {"assets/sounds/", {".wav", ".ogg"}}}};

// Rounds up, so that a size just over a limit never reads as the limit itself: 20 MiB and one byte
// gives « 21 Mo ».
std::string in_megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " Mo"; }

bool ends_with_folded(std::string_view path, std::string_view ext) {
    // An empty slot of the table would otherwise match every path. The length test also keeps the
    // subtraction below from starting before the path's first byte.
    if (ext.empty() || path.size() <= ext.size()) return false;
    return std::equal(ext.begin(), ext.end(), path.end() - static_cast<std::ptrdiff_t>(ext.size()),
                      [](char e, char p) { return e == std::tolower(static_cast<unsigned char>(p)); });
}

// Why a path cannot name a file inside the pack's folder, or nothing.
std::string path_fault(std::string_view path) {
    // Comes first because front() further down needs at least one byte.
    if (path.empty()) return "chemin vide";
    if (path.size() > pack_path_limit) return "chemin de plus de " + std::to_string(pack_path_limit) + " octets";
    // Well-formed bytes come back unchanged from decoding and encoding, so any difference means
    // the path was malformed.
    if (encode_utf8(decode_utf8(path)) != path) return "chemin qui n'est pas de l'UTF-8 valide";
    if (std::any_of(path.begin(), path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return "caractère de contrôle dans le chemin";
    if (path.front() == '/') return "chemin absolu : le paquet doit garder ses fichiers dans son dossier";
    if (path.find(':') != std::string_view::npos) return "deux-points dans le chemin (lecteur ou chemin absolu)";
    if (path.find('\\') != std::string_view::npos) return "barre oblique inverse dans le chemin : « / » attendu";
    // Goes through the path one step at a time, so « .. » is refused only as a whole step: «
    // a/../b » fails, « a..b » does not. An empty step is accepted at the very end, which lets the
    // folder entry « assets/ » through, while « a//b » is refused.
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t end = std::min(path.find('/', from), path.size());
        const std::string_view part = path.substr(from, end - from);
        if (part == "..") return "chemin qui sort du dossier du paquet (« .. »)";
        if (part == ".") return "étape « . » dans le chemin";
        if (part.empty() && end != path.size()) return "étape vide dans le chemin (« // »)";
        from = end + 1;
    }
    return "";
}

// Why the file is not one of the game's data files, or nothing.
std::string kind_fault(std::string_view path) {
    // The first folder that matches decides, and only the start and the end of the path are looked
    // at, so subfolders are accepted: « assets/sprites/a/b.PNG » passes.
    for (const auto& [folder, extensions] : data_folders) {
        if (!path.starts_with(folder)) continue;
        if (std::any_of(extensions.begin(), extensions.end(), [&](std::string_view ext) { return ends_with_folded(path, ext); }))
            return "";
        std::string wanted;
        for (const auto ext : extensions)
            if (!ext.empty()) wanted += (wanted.empty() ? "" : ", ") + std::string(ext);
        return "type de fichier refusé dans " + std::string(folder) + " : seulement " + wanted;
    }
    return "fichier refusé : un paquet ne contient que pack.json et des données sous assets/pathologies/, "
           "assets/scenes/, assets/texts/, assets/sprites/ et assets/sounds/";
}

} // namespace

std::vector<ContentProblem> pack_entry_problems(const std::vector<PackEntry>& entries) {
    std::vector<ContentProblem> problems;
    // Too many entries is one more problem, not a reason to stop: the entries are still checked
    // one by one.
    if (entries.size() > pack_entry_limit)
        problems.push_back({"paquet", "", std::to_string(entries.size()) + " entrées, plus que les " +
                                              std::to_string(pack_entry_limit) + " permises"});
    std::set<std::string> seen;
    std::uint64_t total = 0;
    bool has_manifest = false;
    for (const auto& e : entries) {
        // Added before any check can skip the entry, so refused files and folders count towards
        // the whole too.
        total += e.size;
        if (!seen.insert(e.path).second) problems.push_back({e.path, "", "entrée présente deux fois dans le paquet"});
        // A faulty path ends the entry's checks. What follows relies on this, as back() needs a
        // path that is not empty.
        if (const std::string fault = path_fault(e.path); !fault.empty()) {
            problems.push_back({e.path, "", fault});
            continue;
        }
        if (e.symbolic_link) problems.push_back({e.path, "", "lien symbolique : un paquet ne contient que des fichiers"});
        if (e.path.back() == '/') continue;  // a folder of the zip carries nothing
        // Only the exact name at the root counts as the manifest. It is spared the folder check,
        // which would refuse it, but not the size checks below.
        if (e.path == pack_manifest) has_manifest = true;
        else if (const std::string fault = kind_fault(e.path); !fault.empty()) problems.push_back({e.path, "", fault});
        // A file over the limit gets this line alone, not the bomb line as well. The ratio divides
        // the inflated size instead of multiplying the packed one, which cannot overflow and copes
        // with a packed size of zero. For 5,000,000 bytes the quotient is 50,000: packed to 49,999
        // it is refused, packed to 50,000 it passes.
        if (e.size > pack_file_limit)
            problems.push_back({e.path, "", in_megabytes(e.size) + " une fois décompressé, plus que les " +
                                                in_megabytes(pack_file_limit) + " permis par fichier"});
        else if (e.size > pack_bomb_size && e.size / pack_bomb_ratio > e.packed_size)
            problems.push_back({e.path, "", "compressé plus de " + std::to_string(pack_bomb_ratio) +
                                                " fois : refusé comme une bombe de décompression"});
    }
    // Files within their own limit can still exceed this one: three of 20 MiB make 60, over the 50
    // allowed.
    if (total > pack_total_limit)
        problems.push_back({"paquet", "", in_megabytes(total) + " en tout une fois décompressé, plus que les " +
                                              in_megabytes(pack_total_limit) + " permis"});
    if (!has_manifest) problems.push_back({pack_manifest, "", "manifeste absent : le paquet doit avoir son pack.json à la racine"});
    return problems;
}

std::vector<ContentProblem> pack_manifest_problems(const std::string& manifest_text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(manifest_text);
    } catch (const nlohmann::json::parse_error& e) {
        return {{pack_manifest, "", json_syntax_fault(e, manifest_text).describe()}};
    }
    // Must precede the loops below: asking an iterator for its key throws in this JSON library
    // unless the value is an object.
    if (!doc.is_object()) return {{pack_manifest, "", "objet attendu : { \"title\", \"author\", \"date\", \"gameVersion\" }"}};
    // One row per known field. The same table drives the check of what must be there and the
    // search for unknown names, but the list in the unknown-field message is written by hand and
    // has to follow it.
    struct Field {
        const char* key;
        const char* pattern;  // what the text must look like, or nullptr for any text
        const char* said;     // how the line names what is expected
        bool required;
    };
    static const std::array<Field, 5> fields{{{"title", ".+", "texte non vide attendu", true},
                                              {"author", ".+", "texte non vide attendu", true},
                                              {"date", "[0-9]{4}-[0-9]{2}-[0-9]{2}", "date AAAA-MM-JJ attendue", true},
                                              {"gameVersion", "[0-9]+\\.[0-9]+\\.[0-9]+", "version N.N.N attendue", true},
                                              {"description", nullptr, "texte attendu", false}}};
    std::vector<ContentProblem> problems;
    for (const auto& f : fields) {
        const std::string entry = std::string("champ « ") + f.key + " »";
        const auto it = doc.find(f.key);
        // An optional field may be absent, but once present it must still be a string. The type is
        // tested before get, which would throw on a number, and regex_match wants the whole text
        // to fit: « 1.2 » or « v1.2.3 » is no version.
        if (it == doc.end()) {
            if (f.required) problems.push_back({pack_manifest, entry, "absent (" + std::string(f.said) + ")"});
        } else if (!it->is_string() || (f.pattern && !std::regex_match(it->get<std::string>(), std::regex(f.pattern)))) {
            problems.push_back({pack_manifest, entry, f.said});
        }
    }
    // The reverse pass, from the document to the table, catches misspelt names: « titel » is
    // reported here as unknown and above as a missing title.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::none_of(fields.begin(), fields.end(), [&](const Field& f) { return it.key() == f.key; }))
            problems.push_back({pack_manifest, "champ « " + it.key() + " »", "champ inconnu (title, author, date, gameVersion, description)"});
    return problems;
}

} // namespace pediachir
