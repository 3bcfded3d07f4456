// The content check in the browser: the same checks as
// `pediachir-sim --check-content`, compiled into a module of its own so that
// the game's module stays lean. The editor and the game page (when a pack
// comes in) write the files to check into this module's file system, then
// ask; every answer is JSON, one object per line a teacher reads.
#include "content/content_check.hpp"
#include "content/scene_scan.hpp"
#include "content/typography.hpp"
#include "game_components.hpp"
#include "packs/listed_pack.hpp"
#include "packs/pack_lines.hpp"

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
// its zip's directory as the page's reader reads it, `manifest` the text of
// its pack.json (empty while it is not inflated); see packs/listed_pack.hpp.
EMSCRIPTEN_KEEPALIVE const char* pediachir_pack_problems(const char* listing, const char* manifest) {
    return guarded([&] { return pediachir::listed_pack_problems(listing, manifest); });
}

// Why a pack's files, once inflated and written under `root`, are not what
// their names say: `files` is ["assets/…", …].
EMSCRIPTEN_KEEPALIVE const char* pediachir_pack_file_problems(const char* root, const char* files) {
    return guarded([&] { return pediachir::listed_file_problems(root, files); });
}

// What the page's zip reader found wrong, said as the desktop's reader says it.
EMSCRIPTEN_KEEPALIVE const char* pediachir_zip_problem(const char* word, const char* entry, int number) {
    return guarded([&] { return pediachir::listed_zip_problem(word, entry, static_cast<std::uint32_t>(number)); });
}

// The line that closes a refused pack's faults, as the desktop says it.
EMSCRIPTEN_KEEPALIVE const char* pediachir_pack_refusal(const char* pack, int faults) {
    answer = pediachir::refusal_line(pack, static_cast<std::size_t>(faults));
    return answer.c_str();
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
