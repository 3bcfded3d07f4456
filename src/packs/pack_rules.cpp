/*
 * Applies the pack's rules in two stages: judge_listing on what the directory claims, before
 * anything is inflated, then judge_manifest and judge_file on the bytes once read. Faults come
 * back with the entry they concern, or with an empty one for the pack as a whole.
 */
#include "pack_rules.hpp"

#include "engine/printable.hpp"
#include "pack_entries.hpp"

#include <set>
#include <string>

namespace pediachir {

// The verdict points into `entries`, which must outlive it and stay unchanged. An entry stops at
// its first fault, so it gets one line and adds nothing to the total.
ListingVerdict judge_listing(const std::vector<ZipEntry>& entries, const PackLimits& limits) {
    ListingVerdict verdict;
    if (entries.size() > limits.entries) {
        verdict.faults.push_back({"", std::to_string(entries.size()) + " entrées, au-delà de " + std::to_string(limits.entries)});
        return verdict;
    }
    std::set<std::string> seen;
    std::uint64_t total = 0;
    for (const ZipEntry& e : entries) {
        const std::string shown = printable(e.name);
        auto fault = [&](std::string message) { verdict.faults.push_back({shown, std::move(message)}); };
        if (auto why = hostile_path(e.name)) { fault(*why); continue; }
        // The name is kept even if the entry is refused further down, so a second one of that name
        // still counts as a duplicate.
        if (!seen.insert(e.name).second) { fault("deux entrées de ce nom"); continue; }
        if (e.link()) { fault("lien symbolique : refusé"); continue; }
        if (e.special()) { fault("fichier spécial (périphérique, tube) : refusé"); continue; }
        if (e.directory()) continue;
        if (e.encrypted()) { fault("fichier chiffré : refusé"); continue; }
        if (e.method != 0 && e.method != 8) {
            fault("méthode de compression " + std::to_string(e.method) + " non prise en charge (seules « stockée » et « deflate » le sont)");
            continue;
        }
        // The manifest sits at the root, outside the data folder, so the data file rule is not put
        // to it.
        if (e.name != pack_manifest_name)
            if (auto why = not_data(e.name)) { fault(*why); continue; }
        if (e.size > limits.file_size) {
            fault(mebibytes(e.size) + " une fois décompressé, au-delà de " + mebibytes(limits.file_size) + " par fichier : non lu");
            continue;
        }
        // With the default limits, 2 MiB (2097152 bytes) from 20000 compressed bytes is refused,
        // being over 2000000; from 21000 it passes. Up to 1 MiB the ratio is not looked at.
        if (e.size > limits.ratio_from && e.size > e.compressed_size * limits.ratio) {
            fault(mebibytes(e.size) + " décompressés pour " + std::to_string(e.compressed_size) + " octets compressés (plus de " +
                  std::to_string(limits.ratio) + " fois moins) : bombe de décompression, non lu");
            continue;
        }
        total += e.size;
        if (e.name == pack_manifest_name) verdict.manifest = &e;
        else verdict.files.push_back(&e);
    }
    if (total > limits.total_size)
        verdict.faults.push_back({"", mebibytes(total) + " une fois décompressé, au-delà de " + mebibytes(limits.total_size) + " par paquet"});
    // Said only when nothing else is wrong: a pack.json refused above for its size would otherwise
    // be called missing as well.
    if (!verdict.manifest && verdict.faults.empty())
        verdict.faults.push_back({std::string(pack_manifest_name), "manifeste manquant : pack.json (title, author, date, gameVersion) à la racine du zip"});
    // One fault empties the whole selection, so a caller cannot go on to read part of a refused
    // pack.
    if (!verdict.faults.empty()) {
        verdict.manifest = nullptr;
        verdict.files.clear();
    }
    return verdict;
}

std::vector<PackFault> judge_manifest(const std::string& text, PackManifest& manifest) {
    std::vector<PackFault> faults;
    for (std::string& fault : read_manifest(text, manifest)) faults.push_back({std::string(pack_manifest_name), std::move(fault)});
    return faults;
}

std::optional<PackFault> judge_file(const std::string& name, std::string_view bytes) {
    if (auto wrong = not_its_kind(name, bytes)) return PackFault{printable(name), std::move(*wrong)};
    return std::nullopt;
}

} // namespace pediachir
