#include "content_pack.hpp"

#include "content/utf8.hpp"
#include "engine/json_error.hpp"
#include "engine/printable.hpp"
#include "engine/regular_file.hpp"
#include "zip_archive.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <set>

namespace pediachir {

namespace {

constexpr std::string_view manifest_name = "pack.json";
constexpr std::string_view assets_prefix = "assets/";
constexpr std::size_t longest_name = 240;

std::string megabytes(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes * 10 + 1024 * 1024 / 2) / (1024 * 1024);
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10) s += "," + std::to_string(tenths % 10);
    return s + " Mio";
}

// Which data files go where: the game reads its sheets, scenes and texts as
// JSON, its pictures and its sounds from their own folders, and nothing else.
struct Kind {
    std::string_view folder;
    std::array<std::string_view, 3> extensions;
};
constexpr std::array<Kind, 5> kinds{{
    {"pathologies/", {".json"}},
    {"scenes/", {".json"}},
    {"texts/", {".json"}},
    {"sprites/", {".svg", ".png", ".webp"}},
    {"sounds/", {".wav", ".ogg"}},
}};

bool ends_with(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.substr(s.size() - end.size()) == end; }

// Why a path written in the zip cannot stand for a file of the game, if it cannot.
std::optional<std::string> hostile_path(std::string_view name) {
    if (name.empty()) return "nom vide";
    if (name.size() > longest_name) return "nom de plus de " + std::to_string(longest_name) + " octets";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return std::string("caractère de contrôle dans le nom");
    if (name.find('\\') != std::string_view::npos) return std::string("barre oblique inversée dans le nom : chemin refusé");
    if (name.find(':') != std::string_view::npos) return std::string("deux-points dans le nom (lecteur ou flux caché) : chemin refusé");
    if (name.front() == '/') return std::string("chemin absolu : refusé");
    if (decode_utf8(name).find(U'\uFFFD') != std::u32string::npos) return std::string("nom qui n'est pas en UTF-8");
    std::string_view rest = name;
    if (rest.back() == '/') rest.remove_suffix(1);
    for (std::size_t start = 0;;) {
        const std::size_t slash = rest.find('/', start);
        const std::string_view step = rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (step.empty()) return std::string("étape vide dans le chemin (« // ») : refusé");
        if (step == "..") return std::string("le chemin sort du dossier du paquet (« .. ») : refusé");
        if (step == ".") return std::string("étape « . » dans le chemin : refusé");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return std::nullopt;
}

// The extension as the lines show it: ".js", or the whole last step when it has none.
std::string extension_of(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view last = name.substr(slash == std::string_view::npos ? 0 : slash + 1);
    const std::size_t dot = last.rfind('.');
    return std::string(dot == std::string_view::npos ? last : last.substr(dot));
}

// Why a file of the pack is not one the game reads as data, if it is not.
std::optional<std::string> not_data(std::string_view name) {
    const std::string refused = "fichier « " + printable(extension_of(name)) + " » refusé : un paquet ne porte que des données";
    if (name.substr(0, assets_prefix.size()) != assets_prefix) return refused + " (pack.json, et sous assets/)";
    const std::string_view relative = name.substr(assets_prefix.size());
    for (const Kind& kind : kinds) {
        if (relative.substr(0, kind.folder.size()) != kind.folder) continue;
        std::string allowed;
        for (std::string_view extension : kind.extensions) {
            if (extension.empty()) continue;
            if (ends_with(relative, extension)) return std::nullopt;
            allowed += (allowed.empty() ? "" : ", ") + std::string(extension);
        }
        return refused + " (sous assets/" + std::string(kind.folder) + " : " + allowed + ")";
    }
    return refused + " (sous assets/pathologies/, scenes/, texts/, sprites/ ou sounds/)";
}

// Why a picture's or a sound's bytes are not what its extension says, if
// they are not. A drawing is refused when it carries what a browser would
// run (a script, an event handler, a javascript: link, embedded HTML): a
// pack holds data, and a drawing is shown in the page.
std::optional<std::string> not_its_kind(std::string_view name, std::string_view bytes) {
    auto starts = [&](std::string_view magic, std::size_t at = 0) { return bytes.size() >= at + magic.size() && bytes.substr(at, magic.size()) == magic; };
    const std::string refused = "contenu refusé : ";
    if (ends_with(name, ".png") && !starts("\x89PNG\r\n\x1a\n")) return refused + "pas une image PNG";
    if (ends_with(name, ".webp") && !(starts("RIFF") && starts("WEBP", 8))) return refused + "pas une image WebP";
    if (ends_with(name, ".wav") && !(starts("RIFF") && starts("WAVE", 8))) return refused + "pas un son WAV";
    if (ends_with(name, ".ogg") && !starts("OggS")) return refused + "pas un son Ogg";
    if (ends_with(name, ".svg")) {
        std::string lower(bytes);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (lower.find("<svg") == std::string::npos) return refused + "pas un dessin SVG";
        for (std::string_view active : {"<script", "javascript:", "<foreignobject", "<iframe", "<embed", "<object"})
            if (lower.find(active) != std::string::npos) return refused + "dessin qui contient « " + std::string(active) + " » (du code, pas une image)";
        // An event handler: " onload=", " onclick =", written after a space inside a tag.
        for (std::size_t at = lower.find("on"); at != std::string::npos; at = lower.find("on", at + 2)) {
            if (at == 0 || (lower[at - 1] != ' ' && lower[at - 1] != '\n' && lower[at - 1] != '\t' && lower[at - 1] != '\r')) continue;
            std::size_t end = at + 2;
            while (end < lower.size() && lower[end] >= 'a' && lower[end] <= 'z') ++end;
            while (end < lower.size() && (lower[end] == ' ' || lower[end] == '\t')) ++end;
            if (end > at + 2 && end < lower.size() && lower[end] == '=')
                return refused + "dessin qui contient un gestionnaire d'évènement « " + lower.substr(at, end - at) + " » (du code, pas une image)";
        }
    }
    return std::nullopt;
}

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool iso_date(std::string_view s) {
    return s.size() == 10 && s[4] == '-' && s[7] == '-' && digits(s.substr(0, 4)) && digits(s.substr(5, 2)) &&
           digits(s.substr(8, 2)) && s.substr(5, 2) >= "01" && s.substr(5, 2) <= "12" && s.substr(8, 2) >= "01" &&
           s.substr(8, 2) <= "31";
}

bool version(std::string_view s) {
    int parts = 0;
    for (std::size_t start = 0;; ++parts) {
        const std::size_t dot = s.find('.', start);
        if (!digits(s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
        if (dot == std::string_view::npos) return parts == 2;
        start = dot + 1;
    }
}

void read_manifest(const std::string& text, PackManifest& manifest, std::vector<PackFault>& faults) {
    const std::string entry(manifest_name);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        faults.push_back({entry, json_syntax_fault(e, text).describe()});
        return;
    }
    if (!doc.is_object()) {
        faults.push_back({entry, "objet { \"title\": …, \"author\": …, \"date\": …, \"gameVersion\": … } attendu"});
        return;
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
            if (f.required) faults.push_back({entry, std::string("« ") + f.key + " » manquant : " + f.expected + " attendu"});
            continue;
        }
        if (!it->is_string() || !f.valid(it->get_ref<const std::string&>())) {
            faults.push_back({entry, std::string("« ") + f.key + " » : " + f.expected + " attendu, trouvé " + it->dump()});
            continue;
        }
        *f.into = it->get<std::string>();
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!known.count(it.key()))
            faults.push_back({entry, "clé inconnue « " + it.key() + " » (title, author, date, gameVersion, description)"});
}

} // namespace

std::string describe(const std::string& pack, const PackFault& fault) {
    return pack + " : " + (fault.entry.empty() ? "" : fault.entry + " : ") + fault.message;
}

PackRead read_pack(std::string name, std::string_view archive, const PackLimits& limits) {
    PackRead read;
    ZipListing listing = list_zip(archive, limits.entries);
    if (!listing.faults.empty()) {
        for (auto& f : listing.faults) read.faults.push_back({std::move(f.entry), std::move(f.message)});
        return read;
    }

    // Every entry's claims first: a bound passed or a hostile name costs
    // nothing to inflate.
    std::set<std::string> seen;
    std::uint64_t total = 0;
    std::vector<const ZipEntry*> wanted;
    const ZipEntry* manifest_entry = nullptr;
    for (const ZipEntry& e : listing.entries) {
        const std::string shown = printable(e.name);
        auto fault = [&](std::string message) { read.faults.push_back({shown, std::move(message)}); };
        if (auto why = hostile_path(e.name)) { fault(*why); continue; }
        if (!seen.insert(e.name).second) { fault("deux entrées de ce nom"); continue; }
        if (e.link) { fault("lien symbolique : refusé"); continue; }
        if (e.special) { fault("fichier spécial (périphérique, tube) : refusé"); continue; }
        if (e.directory) continue;
        if (e.flags & 0x41) { fault("fichier chiffré : refusé"); continue; }
        if (e.name != manifest_name)
            if (auto why = not_data(e.name)) { fault(*why); continue; }
        if (e.size > limits.file_size) {
            fault(megabytes(e.size) + " une fois décompressé, au-delà de " + megabytes(limits.file_size) + " par fichier : non lu");
            continue;
        }
        if (e.size > limits.ratio_from && e.size > e.compressed_size * limits.ratio) {
            fault(megabytes(e.size) + " décompressés pour " + std::to_string(e.compressed_size) +
                  " octets compressés (plus de " + std::to_string(limits.ratio) + " fois moins) : bombe de décompression, non lu");
            continue;
        }
        total += e.size;
        if (e.name == manifest_name) manifest_entry = &e;
        else wanted.push_back(&e);
    }
    if (total > limits.total_size)
        read.faults.push_back({"", megabytes(total) + " une fois décompressé, au-delà de " + megabytes(limits.total_size) + " par paquet"});
    if (!manifest_entry && read.faults.empty())
        read.faults.push_back({std::string(manifest_name), "manifeste manquant : pack.json (title, author, date, gameVersion) à la racine du zip"});
    if (!read.faults.empty()) return read;

    ContentPack pack;
    pack.name = std::move(name);
    std::string text;
    if (auto why = read_zip_entry(archive, *manifest_entry, text)) read.faults.push_back({std::string(manifest_name), *why});
    else read_manifest(text, pack.manifest, read.faults);
    for (const ZipEntry* e : wanted) {
        PackFile file{e->name.substr(assets_prefix.size()), {}};
        if (auto why = read_zip_entry(archive, *e, file.bytes)) read.faults.push_back({printable(e->name), *why});
        else if (auto wrong = not_its_kind(e->name, file.bytes)) read.faults.push_back({printable(e->name), *wrong});
        else pack.files.push_back(std::move(file));
    }
    if (read.faults.empty()) read.pack = std::move(pack);
    return read;
}

PackRead read_pack_file(const std::filesystem::path& file, const PackLimits& limits) {
    PackRead read;
    std::string bytes;
    if (auto why = read_regular_file(file, bytes)) read.faults.push_back({"", *why});
    else if (bytes.size() > limits.archive_size())
        read.faults.push_back({"", "fichier de " + megabytes(bytes.size()) + ", au-delà de " + megabytes(limits.archive_size()) + " : non lu"});
    else return read_pack(file.string(), bytes, limits);
    return read;
}

} // namespace pediachir
