/*
 * Judges a pack that arrives in pieces, as JSON text and inflated files, with the same
 * judge_listing, judge_manifest and judge_file that read_pack uses. Each function gathers faults
 * and hands them to answer_of, which makes the JSON answer. Input that is not the expected JSON
 * throws from the parser and is not reported as a fault.
 */
#include "listed_pack.hpp"

#include "engine/printable.hpp"
#include "engine/regular_file.hpp"
#include "pack_rules.hpp"
#include "zip_flaws.hpp"

#include <stdexcept>

#include <vector>

namespace pediachir {

namespace {

using nlohmann::json;

json answer_of(const std::vector<PackFault>& faults) {
    // Made an array from the start, so that no fault gives [] and not null.
    json lines = json::array();
    for (const PackFault& f : faults) lines.push_back({{"entry", f.entry}, {"message", f.message}, {"line", fault_line(f)}});
    return lines;
}

} // namespace

json listed_pack_problems(const std::string& listing, const std::string& manifest, const PackLimits& limits) {
    std::vector<ZipEntry> entries;
    for (const json& e : json::parse(listing)) {
        ZipEntry entry;
        // at() throws when a key is missing, so an incomplete entry is never judged on default
        // values.
        entry.name = e.at("path").get<std::string>();
        entry.size = e.at("size").get<std::uint64_t>();
        entry.compressed_size = e.at("packedSize").get<std::uint64_t>();
        entry.method = e.at("method").get<std::uint16_t>();
        entry.flags = e.at("flags").get<std::uint16_t>();
        entry.unix_mode = e.at("unixMode").get<std::uint32_t>();
        entries.push_back(std::move(entry));
    }
    std::vector<PackFault> faults = judge_listing(entries, limits).faults;
    // The manifest waits for a listing without faults, the order read_pack keeps too; `read` only
    // receives the parsed result and is dropped.
    if (faults.empty() && !manifest.empty()) {
        PackManifest read;
        faults = judge_manifest(manifest, read);
    }
    return answer_of(faults);
}

json listed_file_problems(const std::filesystem::path& root, const std::string& files) {
    std::vector<PackFault> faults;
    for (const json& f : json::parse(files)) {
        const std::string name = f.get<std::string>();
        std::string bytes;
        // A file that cannot be read gets that one fault and its contents are not judged; the loop
        // then goes on to the next name.
        if (auto why = read_regular_file(root / name, bytes)) faults.push_back({name, *why});
        else if (auto wrong = judge_file(name, bytes)) faults.push_back(std::move(*wrong));
    }
    return answer_of(faults);
}

json listed_zip_problem(const std::string& word, const std::string& entry, std::uint32_t number) {
    const auto flaw = zip_flaw_named(word);
    // An unknown word is the caller's mistake and not a fault of the pack, hence an exception in
    // place of an answer.
    if (!flaw) throw std::invalid_argument("défaut de zip inconnu « " + printable(word) + " »");
    return answer_of({{printable(entry), zip_flaw_message(*flaw, number)}});
}

} // namespace pediachir
