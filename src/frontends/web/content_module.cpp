// The content check in the browser: the same checks as
// `pediachir-sim --check-content`, compiled into a module of its own so that
// the game's module stays lean. The editor and the game page (when a pack
// comes in) write the files to check into this module's file system, then
// ask; every answer is JSON, one object per line a teacher reads.
#include "content/content_check.hpp"
#include "content/pack_entries.hpp"
#include "content/scene_scan.hpp"
#include "content/typography.hpp"
#include "game_components.hpp"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using pediachir::ContentProblem;

std::string answer;  // kept until the next call: the page copies it out at once

json lines_of(const std::vector<ContentProblem>& problems) {
    json lines = json::array();
    for (const auto& p : problems)
        lines.push_back({{"file", p.file}, {"entry", p.entry}, {"message", p.message}, {"line", p.describe()}});
    return lines;
}

const char* give(const json& value) {
    answer = value.dump();
    return answer.c_str();
}

// A check that fails on its own is said as one line rather than breaking the page.
template <class Check>
const char* guarded(Check check) {
    try {
        return give(check());
    } catch (const std::exception& e) {
        return give(json{{"failure", e.what()}});
    }
}

} // namespace

extern "C" {

// The whole check of the assets folder `game` (MEMFS), with the fonts to
// measure labels in `fonts` and the summary sheets' drawings in `summaries`
// (each empty when not at hand): {"problems": [...], "advice": [...]}.
EMSCRIPTEN_KEEPALIVE const char* pediachir_content_check(const char* game, const char* fonts, const char* summaries) {
    return guarded([&] {
        pediachir::ContentFolders folders{game, std::nullopt, std::nullopt};
        if (*fonts) folders.fonts = fonts;
        if (*summaries) folders.summaries = summaries;
        pediachir::ComponentRegistry registry;
        pediachir::register_game(registry, folders.game);
        return json{{"problems", lines_of(pediachir::check_content(folders, registry))},
                    {"advice", lines_of(pediachir::content_advice(folders))}};
    });
}

// The text with the no-break spaces French wants.
EMSCRIPTEN_KEEPALIVE const char* pediachir_mend_typography(const char* text) {
    answer = pediachir::mend_typography(text);
    return answer.c_str();
}

// The game's version, which a pack's manifest names as the one it was made with.
EMSCRIPTEN_KEEPALIVE const char* pediachir_game_version() { return PEDIACHIR_VERSION; }

// Why a pack must be refused before its files are inflated: `listing` is
// [{"path", "size", "packedSize", "symbolicLink"}, …] as its zip lists them, `manifest` the text of its
// pack.json (empty when it has none).
EMSCRIPTEN_KEEPALIVE const char* pediachir_pack_problems(const char* listing, const char* manifest) {
    return guarded([&] {
        std::vector<pediachir::PackEntry> entries;
        for (const auto& e : json::parse(listing))
            entries.push_back({e.at("path").get<std::string>(), e.at("size").get<std::uint64_t>(),
                               e.at("packedSize").get<std::uint64_t>(), e.value("symbolicLink", false)});
        auto problems = pediachir::pack_entry_problems(entries);
        if (*manifest) {
            const auto more = pediachir::pack_manifest_problems(manifest);
            problems.insert(problems.end(), more.begin(), more.end());
        }
        return lines_of(problems);
    });
}

// A JSON file of a pack that no check of the game reads (a data file) still
// has to read: `files` is ["/game/assets/…", …] in this module's file system.
EMSCRIPTEN_KEEPALIVE const char* pediachir_json_problems(const char* root, const char* files) {
    return guarded([&] {
        std::vector<ContentProblem> problems;
        const std::string base = root;
        for (const auto& f : json::parse(files)) {
            const std::string relative = f.get<std::string>();
            const auto read = pediachir::read_content_json(base + "/" + relative);
            if (!read.doc) problems.push_back({"assets/" + relative, "", read.fault});
        }
        return lines_of(problems);
    });
}

}  // extern "C"
