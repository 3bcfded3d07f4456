#include "content_pack.hpp"

#include "engine/printable.hpp"
#include "engine/regular_file.hpp"
#include "pack_entries.hpp"
#include "zip_archive.hpp"

#include <set>

namespace pediachir {

namespace {

constexpr std::string_view manifest_name = "pack.json";

std::string megabytes(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes * 10 + 1024 * 1024 / 2) / (1024 * 1024);
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10) s += "," + std::to_string(tenths % 10);
    return s + " Mio";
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
    else
        for (std::string& fault : read_manifest(text, pack.manifest)) read.faults.push_back({std::string(manifest_name), std::move(fault)});
    for (const ZipEntry* e : wanted) {
        PackFile file{e->name.substr(pack_assets_prefix.size()), {}};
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
