/*
 * Holds one table that ties each flaw to the word the page's reader uses and to its French
 * message. Both functions search it from the top: zip_flaw_message goes from flaw to text,
 * zip_flaw_named from word to flaw. A flaw named by the page can thus be turned into the same line
 * as one found by list_zip or read_zip_entry.
 */
#include "zip_flaws.hpp"

#include <array>

namespace pediachir {

namespace {

// The views point at string literals, which last as long as the program, so rows own nothing.
struct Words {
    ZipFlaw flaw;
    std::string_view word;     // as the page's reader names it
    std::string_view message;  // followed by the entry's number where it names one
};

// A new ZipFlaw needs a row here and a larger array size. The two messages that take a number end
// in a space, since the number is appended directly.
constexpr std::array<Words, 14> words{{
    {ZipFlaw::not_a_zip, "not-a-zip", "pas un fichier zip (fin de l'archive introuvable)"},
    {ZipFlaw::zip64, "zip64", "archive ZIP64 : non prise en charge"},
    {ZipFlaw::split, "split", "archive en plusieurs morceaux : non prise en charge"},
    {ZipFlaw::directory_outside, "directory-outside", "archive abîmée : le répertoire central sort du fichier"},
    {ZipFlaw::directory_unreadable, "directory-unreadable", "archive abîmée : répertoire central illisible à l'entrée "},
    {ZipFlaw::directory_cut, "directory-cut", "archive abîmée : répertoire central coupé à l'entrée "},
    {ZipFlaw::local_header_missing, "local-header-missing", "archive abîmée : en-tête local introuvable"},
    {ZipFlaw::local_header_differs, "local-header-differs",
     "archive abîmée : l'en-tête local ne dit pas la même chose que le répertoire central"},
    {ZipFlaw::data_cut, "data-cut", "archive abîmée : données coupées"},
    {ZipFlaw::stored_size_differs, "stored-size-differs", "archive abîmée : taille stockée et taille déclarée diffèrent"},
    {ZipFlaw::unreadable_stream, "unreadable-stream", "archive abîmée : données compressées illisibles"},
    {ZipFlaw::bigger_than_claimed, "bigger-than-claimed", "plus gros une fois décompressé que ce qu'il déclare : non lu"},
    {ZipFlaw::smaller_than_claimed, "smaller-than-claimed", "plus petit une fois décompressé que ce qu'il déclare"},
    {ZipFlaw::wrong_crc, "wrong-crc", "archive abîmée : somme de contrôle CRC-32 fausse"},
}};

} // namespace

// `number` is used for the two directory flaws alone: directory_cut with 3 ends in "coupé à
// l'entrée 3", while zip64 ignores it.
std::string zip_flaw_message(ZipFlaw flaw, std::uint32_t number) {
    for (const Words& w : words) {
        if (w.flaw != flaw) continue;
        std::string message(w.message);
        if (flaw == ZipFlaw::directory_unreadable || flaw == ZipFlaw::directory_cut) message += std::to_string(number);
        return message;
    }
    // Reached only by a flaw that has no row in the table.
    return "archive abîmée";
}

// The word must match exactly, case included; an unknown one gives nothing, which the caller has
// to handle.
std::optional<ZipFlaw> zip_flaw_named(std::string_view word) {
    for (const Words& w : words)
        if (w.word == word) return w.flaw;
    return std::nullopt;
}

} // namespace pediachir
