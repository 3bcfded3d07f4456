#include "pack_intake.hpp"

#include "engine/json_error.hpp"
#include "engine/printable.hpp"
#include "game_components.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <system_error>

namespace pediachir {

namespace fs = std::filesystem;

namespace {

// The content check's lines for a folder, each once.
std::set<std::string> problem_lines(const ContentFolders& folders) {
    ComponentRegistry registry;
    register_game(registry, folders.game);
    std::set<std::string> lines;
    for (const auto& problem : check_content(folders, registry)) lines.insert(problem.describe());
    return lines;
}

// A JSON file of the pack that the check does not read (a scene part no scene
// includes yet) is read for its syntax at least: a pack brings no broken file.
std::vector<std::string> unread_json_faults(const ContentPack& pack, const std::set<std::string>& check_lines) {
    std::vector<std::string> faults;
    for (const PackFile& file : pack.files) {
        if (!file.relative.ends_with(".json")) continue;
        const std::string named = content_path(file.relative) + " : ";
        const bool said = std::any_of(check_lines.begin(), check_lines.end(), [&](const std::string& line) { return line.starts_with(named); });
        if (said) continue;
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(file.bytes);
        } catch (const nlohmann::json::parse_error& e) {
            faults.push_back(named + json_syntax_fault(e, file.bytes).describe());
        }
    }
    return faults;
}

} // namespace

std::vector<fs::path> packs_in(const fs::path& folder) {
    std::vector<fs::path> packs;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".zip") packs.push_back(it->path());
    std::sort(packs.begin(), packs.end());
    return packs;
}

PackIntake take_packs(const ContentFolders& game, const std::vector<fs::path>& packs) {
    PackIntake intake;
    // What the check already says of the data before a pack: a line there is
    // not the pack's fault (the game's own data pass it, so this is empty
    // unless a teacher's edit of the game's folder is under way).
    std::set<std::string> before = problem_lines(game);
    for (const fs::path& file : packs) {
        // A name, a title or an author with a newline must not split a line in two.
        const std::string name = printable(file.string());
        std::vector<std::string> faults;
        PackRead read = read_pack_file(file);
        for (const PackFault& fault : read.faults) faults.push_back(describe(name, fault));

        std::optional<AssetOverlay> trial;
        std::set<std::string> after;
        if (read.pack) {
            std::vector<const ContentPack*> laid;
            for (const ContentPack& p : intake.taken) laid.push_back(&p);
            laid.push_back(&*read.pack);
            if (auto why = AssetOverlay::make(game.game, laid, trial)) {
                faults.push_back(name + " : " + *why);
            } else {
                ContentFolders folders = game;
                folders.game = trial->assets();
                after = problem_lines(folders);
                for (const std::string& line : after)
                    if (!before.count(line)) faults.push_back(name + " : " + line);
                for (const std::string& line : unread_json_faults(*read.pack, after)) faults.push_back(name + " : " + line);
            }
        }
        if (!faults.empty()) {
            intake.lines.insert(intake.lines.end(), faults.begin(), faults.end());
            intake.lines.push_back(refusal_line(name, faults.size()));
            intake.refused.push_back(file);
            continue;
        }
        const PackManifest& m = read.pack->manifest;
        intake.lines.push_back(name + " : paquet « " + printable(m.title) + " » de " + printable(m.author) + " (" + m.date + ") pris : " +
                               std::to_string(read.pack->files.size()) + (read.pack->files.size() > 1 ? " fichiers" : " fichier"));
        intake.taken.push_back(std::move(*read.pack));
        intake.overlay = std::move(trial);
        before = std::move(after);
    }
    return intake;
}

} // namespace pediachir
