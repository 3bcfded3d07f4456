// pediachir-sim: plays a scene headless from a script and writes a JSON Lines trace.
#include "content/content_check.hpp"
#include "draw_list_file.hpp"
#include "packs/pack_intake.hpp"
#include "services/initialise_data.hpp"
#include "simulator.hpp"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>

using namespace pediachir;

namespace {

constexpr const char* usage =
    "usage: pediachir-sim --scene NAME [--set KEY=VALUE]... [--settings FILE] [--script FILE|-] [--trace FILE|-] [--fps N] [--seed N] "
    "[--reduced-motion] [--assets DIR] [--pack FILE]... [--draw-list FILE]\n"
    "       pediachir-sim --first-visit ...   comme --scene, mais part comme la première visite d'une page web : les réglages\n"
    "                  de la scène de remise à zéro, puis l'écran d'accueil\n"
    "       pediachir-sim --check-content [--assets DIR] [--pack FILE]...   vérifie les données du jeu (avec ces paquets), une ligne par problème\n"
    "  --pack FICHIER  un paquet de contenu (zip : pack.json et des fichiers sous assets/) posé sur les données du jeu ;\n"
    "                  un paquet en faute est refusé entier, une ligne par faute (statut 1)\n"
    "  --write-pack-files DOSSIER  avec --check-content : une fois les paquets pris, écrit leurs fichiers dans ce dossier\n"
    "                  (ceux des ressources d'un jeu que l'on empaquette), sous leurs chemins\n"
    "  --draw-list FICHIER  à la fin du script (sans script : la scène tout juste partie), écrit ce qui est à dessiner,\n"
    "                  codé comme la page web le dessine\n";

// Ends the program with status 2, the status for a wrong command line or script. Being noreturn,
// it lets callers go on as if their check had passed.
[[noreturn]] void bad(const std::string& why) {
    std::cerr << "pediachir-sim: " << why << "\n" << usage;
    std::exit(2);
}

// Accepts s only when the whole of it is a number: "12x", "" and "+5" fail, as does a value too
// large for long long. On "12x" out already holds 12, so it counts only when the result is true.
bool parse_int(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

// Reads the options, then either checks the content and stops, or plays a scene: settings file,
// script, trace, packs, simulator, in that order. It returns 0 on success, 2 for a faulty command
// line or script, and 1 when packs, content, the scene or an output file fail.
int main(int argc, char** argv) {
    Simulator::Options options;
    options.assets = PEDIACHIR_ASSETS;
    std::string scene, trace = "-";
    std::optional<std::string> script;  // none: the scene plays with no presses
    std::vector<std::pair<std::string, std::int32_t>> presets;
    std::vector<std::filesystem::path> packs;
    std::optional<std::filesystem::path> write_pack_files_into;
    std::optional<std::filesystem::path> draw_list;
    bool check_content = false, assets_given = false, first_visit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. It must be called exactly once per option that has a value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) bad(a + " demande une valeur");
            return argv[++i];
        };
        if (a == "--scene") scene = value();
        else if (a == "--settings") options.settings_file = value();
        else if (a == "--script") script = value();
        else if (a == "--trace") trace = value();
        else if (a == "--assets") options.assets = value(), assets_given = true;
        else if (a == "--check-content") check_content = true;
        else if (a == "--pack") packs.emplace_back(value());
        else if (a == "--write-pack-files") write_pack_files_into = value();
        else if (a == "--reduced-motion") options.reduced_motion = true;
        else if (a == "--first-visit") first_visit = true;
        else if (a == "--draw-list") draw_list = value();
        else if (a == "--fps") {
            long long n = 0;
            if (!parse_int(value(), n) || n < 1 || n > 1000) bad("--fps : entier de 1 à 1000 attendu");
            options.fps = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n = 0;
            if (!parse_int(value(), n) || n < 0) bad("--seed : entier positif ou nul attendu");
            options.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--set") {
            const std::string kv = value();
            const auto eq = kv.find('=');
            long long n = 0;
            // The split is at the first '=', so "a=b=3" fails because "b=3" is no number, and "=3"
            // fails for its empty key. The range test comes after the parsing, and makes the cast
            // below lossless: 2147483648 is refused.
            if (eq == std::string::npos || eq == 0 || !parse_int(kv.substr(eq + 1), n) ||
                n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
                bad("--set : CLÉ=ENTIER attendu, trouvé « " + kv + " »");
            presets.emplace_back(kv.substr(0, eq), static_cast<std::int32_t>(n));
        } else if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        } else bad("option inconnue « " + a + " »");
    }
    ContentFolders folders{options.assets, std::nullopt, std::nullopt};
    // Summaries inside the assets folder come first. The built-in folder stands in only for the
    // default assets: with --assets and no summaries folder there, the field stays unset.
    if (std::filesystem::is_directory(options.assets / "summaries")) folders.summaries = options.assets / "summaries";
    else if (!assets_given) folders.summaries = PEDIACHIR_SUMMARIES;
    // The packs are laid over the game's data before anything reads it; one
    // refused stops the run, as it was asked for by name.
    PackIntake intake;
    // Lays the packs over the game's data, writes the intake's lines to the given stream and tells
    // whether no pack was refused. The intake lives outside the lambda because its taken packs are
    // read again when their files are written out.
    auto take = [&](std::ostream& lines) {
        intake = take_packs(folders, packs);
        for (const std::string& line : intake.lines) lines << line << "\n";
        // Both paths move to the intake's assets, so that the content check and the simulator read
        // the same data.
        folders.game = options.assets = intake.assets(options.assets);
        return intake.refused.empty();
    };
    if (write_pack_files_into && !check_content) bad("--write-pack-files va avec --check-content");
    if (check_content) {
        // While checking, the faults are the result and go to standard output; before a play they
        // go to standard error, since standard output may carry the trace.
        if (!packs.empty() && !take(std::cout)) return 1;
        if (report_content(folders, std::cout) != 0) return 1;
        if (write_pack_files_into) {
            // These pointers lead into intake.taken, which must not change until the files are
            // written.
            std::vector<const ContentPack*> taken;
            for (const ContentPack& pack : intake.taken) taken.push_back(&pack);
            if (auto why = write_pack_files(taken, *write_pack_files_into)) {
                std::cerr << "pediachir-sim: " << *why << "\n";
                return 1;
            }
        }
        return 0;
    }
    if (first_visit && !scene.empty()) bad("--first-visit et --scene ne vont pas ensemble");
    if (first_visit) scene = Session::home_scene;
    if (scene.empty()) bad("--scene est obligatoire");
    if (options.settings_file) {
        // /dev/null says "no settings": nothing to read, nothing kept.
        struct stat given {}, null {};
        // Compares device and inode rather than the name, so a link to /dev/null counts as well.
        // Without a settings file the simulator keeps its settings in memory. A path that does not
        // exist fails the first stat and goes on to the check below.
        if (::stat(options.settings_file->c_str(), &given) == 0 && ::stat("/dev/null", &null) == 0 &&
            given.st_dev == null.st_dev && given.st_ino == null.st_ino)
            options.settings_file.reset();
        else if (auto why = not_a_settings_file(*options.settings_file)) bad("--settings : " + *why);
    }

    std::vector<ScriptLine> lines;
    try {
        // With no script given, neither branch runs and the lines stay empty.
        if (script == "-") {
            lines = parse_script(std::cin);
        } else if (script) {
            if (auto why = unreadable_script(*script)) bad("script illisible : " + *why);
            std::ifstream in(*script);
            if (!in) bad("script illisible : " + *script);
            lines = parse_script(in);
        }
    } catch (const ScriptError& e) {
        std::cerr << "pediachir-sim: script " << (script == "-" ? "(entrée standard)" : *script) << " " << e.what() << "\n";
        return 2;
    }

    // Opened after the script has been parsed, since opening empties the file: a script with a
    // syntax fault leaves an earlier trace as it was. Declared before the simulator so that it
    // outlives it, as the simulator's destructor still flushes to it.
    std::ofstream trace_file;
    if (trace != "-") {
        trace_file.open(trace);
        if (!trace_file) bad("trace impossible à écrire : " + trace);
    }
    std::ostream& trace_out = trace == "-" ? std::cout : trace_file;

    // Must come before the simulator is made, because its constructor reads options.assets.
    if (!packs.empty() && !take(std::cerr)) return 1;
    Simulator sim(options, trace_out);
    // Written before the presets, so a --set of the same key wins, and before the start, so the
    // first scene finds them. Both go to the store under the traced one and leave no settings
    // event.
    if (first_visit) write_first_run_settings(sim.settings());
    for (const auto& [k, v] : presets) sim.preset(k, v);
    if (auto error = sim.start(scene)) {
        std::cerr << "pediachir-sim: " << *error << "\n";
        return 1;
    }
    // A script error during play does not return at once: the trace up to that point is still
    // finished below. The draw list is skipped then, and a trace that cannot be written turns the
    // status into 1.
    int status = 0;
    try {
        sim.play(std::move(lines));
    } catch (const ScriptError& e) {
        std::cerr << "pediachir-sim: script " << (script == "-" ? "(entrée standard)" : *script) << " " << e.what() << "\n";
        status = 2;
    }
    if (draw_list && status == 0) {
        if (auto why = write_draw_list(sim.draw_list(), *draw_list)) {
            std::cerr << "pediachir-sim: " << *why << "\n";
            status = 1;
        }
    }
    if (auto why = sim.finish_trace()) {
        // A cut-off trace would pass for a whole run: it is removed (a
        // regular file only: never a pipe or a device named as the trace).
        std::error_code ignored;
        // symlink_status does not follow links, so a link named as the trace is left alone too.
        if (trace != "-" && std::filesystem::is_regular_file(std::filesystem::symlink_status(trace, ignored))) {
            trace_file.close();
            std::filesystem::remove(trace, ignored);
        }
        std::cerr << "pediachir-sim: trace impossible à écrire dans " << (trace == "-" ? "la sortie standard" : trace) << " : "
                  << *why << "\n";
        return 1;
    }
    return status;
}
