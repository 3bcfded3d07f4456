/*
 * Three tests for one entry of a pack: its path, its place and extension, then its bytes. Each
 * stops at the first rule broken and returns the reason in French, or nothing when the entry
 * passes. They complete one another: not_data does not look at the steps of a path, and
 * not_its_kind goes by the extension alone, letting through those it has no test for, .json among
 * them.
 */
#include "pack_entries.hpp"

#include "content/utf8.hpp"
#include "engine/printable.hpp"

#include <array>

namespace pediachir {

namespace {

// Counted in bytes, not letters: an "é" in UTF-8 takes two. A name of exactly 240 passes.
constexpr std::size_t longest_name = 240;

// Which data files go where: the game reads its sheets, scenes and texts as
// JSON, its pictures and its sounds from their own folders, and nothing else.
struct Kind {
    std::string_view folder;
    // A kind with fewer than three extensions leaves the other places empty, and readers of the
    // table must skip them.
    std::array<std::string_view, 3> extensions;
};
constexpr std::array<Kind, 5> kinds{{
    {"pathologies/", {".json"}},
    {"scenes/", {".json"}},
    {"texts/", {".json"}},
    {"sprites/", {".svg", ".png", ".webp"}},
    {"sounds/", {".wav", ".ogg"}},
}};

// The extension as the lines show it: ".js", or the whole last step when it has none.
std::string extension_of(std::string_view name) {
    // Only the last step counts, so a dot in a folder's name is not taken for an extension:
    // "a.b/readme" gives "readme".
    const std::size_t slash = name.rfind('/');
    const std::string_view last = name.substr(slash == std::string_view::npos ? 0 : slash + 1);
    const std::size_t dot = last.rfind('.');
    return std::string(dot == std::string_view::npos ? last : last.substr(dot));
}

} // namespace

std::optional<std::string> hostile_path(std::string_view name) {
    if (name.empty()) return "nom vide";
    if (name.size() > longest_name) return "nom de plus de " + std::to_string(longest_name) + " octets";
    // Read as unsigned: where char is signed, the bytes of an accented letter would be negative
    // and pass for control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return std::string("caractère de contrôle dans le nom");
    if (name.find('\\') != std::string_view::npos) return std::string("barre oblique inversée dans le nom : chemin refusé");
    if (name.find(':') != std::string_view::npos) return std::string("deux-points dans le nom (lecteur ou flux caché) : chemin refusé");
    if (name.front() == '/') return std::string("chemin absolu : refusé");
    // Relies on decode_utf8 putting U+FFFD where bytes do not decode; a name that really holds
    // that character is refused as well.
    if (decode_utf8(name).find(U'\uFFFD') != std::u32string::npos) return std::string("nom qui n'est pas en UTF-8");
    std::string_view rest = name;
    // One final slash is allowed, as a folder's entry has: "assets/texts/" is judged as
    // "assets/texts". With "a//" one slash remains, and the empty step after it is refused.
    if (rest.back() == '/') rest.remove_suffix(1);
    // Whole steps are compared, so "a..b" and "..." pass while "a/../b" is refused at its second
    // step.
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

std::optional<std::string> not_data(std::string_view name) {
    const std::string refused = "fichier « " + printable(extension_of(name)) + " » refusé : un paquet ne porte que des données";
    if (name.substr(0, pack_assets_prefix.size()) != pack_assets_prefix) return refused + " (pack.json, et sous assets/)";
    const std::string_view relative = name.substr(pack_assets_prefix.size());
    // The first folder that matches decides: a wrong extension there is refused with the list of
    // those allowed, without trying the other kinds. Case counts, so "sprites/a.PNG" is refused.
    for (const Kind& kind : kinds) {
        if (relative.substr(0, kind.folder.size()) != kind.folder) continue;
        std::string allowed;
        for (std::string_view extension : kind.extensions) {
            // Every name ends with the empty string, so without this skip a kind with a free place
            // would accept any file.
            if (extension.empty()) continue;
            if (relative.ends_with(extension)) return std::nullopt;
            allowed += (allowed.empty() ? "" : ", ") + std::string(extension);
        }
        return refused + " (sous assets/" + std::string(kind.folder) + " : " + allowed + ")";
    }
    return refused + " (sous assets/pathologies/, scenes/, texts/, sprites/ ou sounds/)";
}

std::optional<std::string> not_its_kind(std::string_view name, std::string_view bytes) {
    // The length is tested first, because substr throws when `at` is past the end; a file too
    // short simply does not match.
    auto starts = [&](std::string_view magic, std::size_t at = 0) { return bytes.size() >= at + magic.size() && bytes.substr(at, magic.size()) == magic; };
    const std::string refused = "contenu refusé : ";
    if (name.ends_with(".png") && !starts("\x89PNG\r\n\x1a\n")) return refused + "pas une image PNG";
    // RIFF is a container shared by WebP and WAV: the type stands at byte 8, after the four
    // letters and a four-byte size, so both places are compared.
    if (name.ends_with(".webp") && !(starts("RIFF") && starts("WEBP", 8))) return refused + "pas une image WebP";
    if (name.ends_with(".wav") && !(starts("RIFF") && starts("WAVE", 8))) return refused + "pas un son WAV";
    if (name.ends_with(".ogg") && !starts("OggS")) return refused + "pas un son Ogg";
    if (name.ends_with(".svg")) {
        // A lowered copy lets one spelling find them all, "<SCRIPT" like "<script". Only ASCII
        // letters change, so accented text keeps its bytes.
        std::string lower(bytes);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (lower.find("<svg") == std::string::npos) return refused + "pas un dessin SVG";
        for (std::string_view active : {"<script", "javascript:", "<foreignobject", "<iframe", "<embed", "<object"})
            if (lower.find(active) != std::string::npos) return refused + "dessin qui contient « " + std::string(active) + " » (du code, pas une image)";
        // An event handler: " onload=", " onclick =", written after a space inside a tag.
        for (std::size_t at = lower.find("on"); at != std::string::npos; at = lower.find("on", at + 2)) {
            // The "on" must begin a word: the one in "icon=" follows a "c" and is passed over.
            if (at == 0 || (lower[at - 1] != ' ' && lower[at - 1] != '\n' && lower[at - 1] != '\t' && lower[at - 1] != '\r')) continue;
            std::size_t end = at + 2;
            while (end < lower.size() && lower[end] >= 'a' && lower[end] <= 'z') ++end;
            while (end < lower.size() && (lower[end] == ' ' || lower[end] == '\t')) ++end;
            // At least one letter must follow "on", then "=" after optional blanks. In '
            // onload="x"' `end` stops on the "=", and the line quotes "onload"; " one two" has no
            // "=" and passes.
            if (end > at + 2 && end < lower.size() && lower[end] == '=')
                return refused + "dessin qui contient un gestionnaire d'évènement « " + lower.substr(at, end - at) + " » (du code, pas une image)";
        }
    }
    return std::nullopt;
}

} // namespace pediachir
