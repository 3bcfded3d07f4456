/*
 * Turns a zip's bytes into a pack, or into the list of faults that refuse it. The directory is
 * listed, the entries' claims are judged, and only then are contents inflated and judged. A fault
 * in either of the first two stages ends the work, while the last one goes on, so that one reading
 * reports all the bad files together.
 */
#include "content_pack.hpp"

#include "engine/printable.hpp"
#include "engine/regular_file.hpp"
#include "pack_entries.hpp"
#include "pack_rules.hpp"
#include "zip_archive.hpp"

namespace pediachir {

PackRead read_pack(std::string name, std::string_view archive, const PackLimits& limits) {
    PackRead read;
    ZipListing listing = list_zip(archive);
    if (!listing.faults.empty()) {
        for (auto& f : listing.faults) read.faults.push_back({std::move(f.entry), std::move(f.message)});
        return read;
    }

    // Every entry's claims first: a bound passed or a hostile name costs
    // nothing to inflate.
    ListingVerdict verdict = judge_listing(listing.entries, limits);
    if (!verdict.faults.empty()) {
        read.faults = std::move(verdict.faults);
        return read;
    }

    ContentPack pack;
    pack.name = std::move(name);
    std::string text;
    // The manifest is dereferenced without a test: a verdict with no fault must have found one.
    if (auto why = read_zip_entry(archive, *verdict.manifest, text)) read.faults.push_back({std::string(pack_manifest_name), *why});
    else read.faults = judge_manifest(text, pack.manifest);
    for (const ZipEntry* e : verdict.files) {
        // The prefix is cut off: "assets/texts/A.json" is kept as "texts/A.json".
        PackFile file{e->name.substr(pack_assets_prefix.size()), {}};
        if (auto why = read_zip_entry(archive, *e, file.bytes)) read.faults.push_back({printable(e->name), *why});
        else if (auto wrong = judge_file(e->name, file.bytes)) read.faults.push_back(std::move(*wrong));
        else pack.files.push_back(std::move(file));
    }
    // Good files may already be in `pack` when another has failed; the whole is then dropped, so a
    // caller gets no partial pack.
    if (read.faults.empty()) read.pack = std::move(pack);
    return read;
}

PackRead read_pack_file(const std::filesystem::path& file, const PackLimits& limits) {
    PackRead read;
    std::string bytes;
    if (auto why = read_regular_file(file, bytes)) read.faults.push_back({"", *why});
    else if (bytes.size() > limits.archive_size())
        read.faults.push_back({"", "fichier de " + mebibytes(bytes.size()) + ", au-delà de " + mebibytes(limits.archive_size()) + " : non lu"});
    else return read_pack(file.string(), bytes, limits);
    return read;
}

} // namespace pediachir
