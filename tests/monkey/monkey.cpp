// pediachir_monkey: random play across every scene, in the simulator, with
// the game's invariants checked on every event of the trace and every dump.
//
//   pediachir_monkey [--seed N] [--seconds S] [--actions N] [--assets DIR]
//
// Presses go mostly to the pressable objects shown at that moment, the rest
// to random points; waits are random, the key "i" comes now and then; scene
// changes are the game's own. Each episode starts a fresh game on a random
// scene and ends after a random number of actions or when the game quits.
// Exit status 0 when no invariant broke, 1 otherwise (each break is printed
// with the script that leads to it), 2 for a bad command line.
#include "engine/game.hpp"
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "pathology/found_conditions.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace pediachir;
using nlohmann::json;

namespace {

// The scenes an episode may start on or reach: the reset and home scenes and
// each condition's, as the sheets of the assets folder name them.
std::vector<std::string> scenes;

// The reset and home scenes come first whatever the sheets hold, so the list is never empty and a
// random index into it is always valid. A condition that is not playable adds no scene, and the
// checker then counts a load of it as a break.
std::vector<std::string> game_scenes(const std::filesystem::path& assets) {
    std::vector<std::string> found{"0Initialise", "Accueil"};
    const auto conditions = find_conditions(assets);
    for (const FoundCondition& c : conditions->all)
        if (c.playable()) found.push_back(c.scene);
    return found;
}

// How long a badge stays (the feedback sequence's wait), plus two frames.
constexpr double badge_lifetime = 4.0 + 2.0 / 60;

// Log lines the game writes when an operation stops on something missing:
// none is expected in play.
bool is_failure_line(const std::string& text) {
    for (const char* start : {"Séquence interrompue", "Minuterie interrompue", "Scène inconnue", "Scène « ", "Bouton « "})
        if (text.rfind(start, 0) == 0) return true;
    // A component's handler that stopped: "Class : why", "Class (réveil) : why".
    const auto colon = text.find(" : ");
    // Needs a space on both sides of the colon: « Hit Collider: Score » has none before it and
    // passes as ordinary.
    if (colon == std::string::npos) return false;
    const std::string head = text.substr(0, colon);
    // One word before the colon is taken for a class name, so « Script_X : why » is a failure,
    // while a head of several words counts only with one of the two markers.
    return head.find_first_of(" ") == std::string::npos || head.find(" (réveil)") != std::string::npos ||
           head.find(" (début de scène)") != std::string::npos;
}

// Checks every event of one game as its trace is written.
class Checker {
public:
    std::vector<std::string> breaks;
    bool quit{false};
    std::map<std::string, int> loads;
    std::map<std::string, int> failure_lines;
    long answers{0}, scores_stored{0};

    // Takes the trace's events in order. The time is stored first, as each break message and each
    // badge check reads it.
    void event(const json& e) {
        const std::string ev = e.value("ev", "");
        now_ = e.value("t", 0.0);
        if (ev == "scene-load") {
            scene_ = e["name"];
            ++loads[scene_];
            // The beacon count belongs to one scene, so it starts again with each load.
            beacon_sounds_ = 0;
            if (std::find(scenes.begin(), scenes.end(), scene_) == scenes.end()) fail("scène inattendue chargée : " + scene_);
        } else if (ev == "quit") {
            quit = true;
        } else if (ev == "log") {
            const std::string text = e["text"];
            if (is_failure_line(text)) {
                ++failure_lines[text];
                fail("ligne d'échec interne : " + text);
            }
        } else if (ev == "settings-set") {
            check_value(e["key"], e["value"]);
            const std::string key = e["key"];
            // The key must end in Score with something before it, so AppendicectomieScore counts
            // and Score alone does not.
            if (key.size() > 5 && key.compare(key.size() - 5, 5, "Score") == 0) ++scores_stored;
        } else if (ev == "sound") {
            const std::string op = e["op"];
            // Either verdict starts the clock that limits how long its badge may stay, and counts
            // as one answer.
            if (op == "PlayBravoSon" || op == "PlayPerduSon") {
                last_feedback_ = now_;
                ++answers;
            }
            if (op == "PlayGyrophareSon") ++beacon_sounds_;
        } else if (ev == "dump") {
            dump(e);
        }
    }

    std::string scene() const { return scene_; }

private:
    void fail(const std::string& what) {
        std::ostringstream line;
        line << "t=" << now_ << " scène " << scene_ << " : " << what;
        breaks.push_back(line.str());
    }

    // Serves both single writes and every dump, so a wrong value is caught even when no
    // settings-set event told of it. AppendicectomieScore = 5 breaks, as does Volume = 2; other
    // keys pass.
    void check_value(const std::string& key, int value) {
        const bool score = key.size() > 5 && key.compare(key.size() - 5, 5, "Score") == 0;
        if (score && (value < 0 || value > 4)) fail("score hors de 0 à 4 : " + key + " = " + std::to_string(value));
        if (key == "Volume" && value != 0 && value != 1) fail("Volume hors de 0 et 1 : " + std::to_string(value));
    }

    void dump(const json& e) {
        for (auto it = e["settings"].begin(); it != e["settings"].end(); ++it) check_value(it.key(), it.value());
        std::map<std::string, int> named;
        for (const auto& o : e["objects"]) ++named[o["name"].get<std::string>()];
        // A kept object is reported when its count reaches exactly 2, so three copies still give
        // one message.
        std::map<std::string, int> survivors;
        for (const auto& c : e["components"])
            if (c["class"] == "ScriptDontDestroyThisObject" && c["object"].is_string())
                if (++survivors[c["object"].get<std::string>()] == 2)
                    fail("objet gardé entre les scènes en double : " + c["object"].get<std::string>());
        for (const char* badge : {"BouttonBravo", "BouttonPerdu"}) {
            if (named[badge] > 1) fail(std::string("badge en double : ") + badge);
            // With a verdict at t = 10 the badge may show until about 14.03; a dump at 14.1 that
            // still holds it is a break.
            if (named[badge] > 0 && now_ - last_feedback_ > badge_lifetime)
                fail(std::string("badge oublié : ") + badge + ", dernier son de résultat à t=" + std::to_string(last_feedback_));
        }
        // Each opening of a summary sounds once for its beacon, so there can be no more beacons
        // than sounds since the scene loaded.
        if (named["Gyrophare"] > beacon_sounds_)
            fail("gyrophare sans résumé dans cette scène (" + std::to_string(named["Gyrophare"]) + " affiché(s))");
    }

    std::string scene_;
    double now_{0};
    // So far in the past that a badge shown before any verdict is overdue at once.
    double last_feedback_{-1e9};
    int beacon_sounds_{0};
};

// Hands each complete line of the trace to the checker.
class CheckingBuffer final : public std::streambuf {
public:
    // Keeps a reference, so the checker must outlive the buffer and the stream on top of it.
    explicit CheckingBuffer(Checker& checker) : checker_(checker) {}

protected:
    // No put area is set, so each character comes here and a line is checked the moment its
    // newline arrives. Text after the last newline is left unchecked. Returning 0 on end of file
    // reports success.
    int overflow(int ch) override {
        if (ch == traits_type::eof()) return 0;
        if (ch == '\n') {
            // Exceptions are off, so a malformed line gives a discarded value, which becomes a
            // break instead of ending the run.
            json e = json::parse(line_, nullptr, false);
            if (e.is_discarded()) checker_.breaks.push_back("ligne de trace illisible : " + line_.substr(0, 200));
            else checker_.event(e);
            line_.clear();
        } else {
            line_ += static_cast<char>(ch);
        }
        return ch;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // Without the cast a byte of 0xFF could become -1, the end-of-file value, and be dropped.
        for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
        return n;
    }

private:
    Checker& checker_;
    std::string line_;
};

struct Totals {
    long episodes{0}, actions{0}, presses_on_objects{0}, presses_anywhere{0}, waits{0}, keys{0}, quits{0}, answers{0},
        scores{0};
    double simulated{0};
    std::map<std::string, int> loads;
    // Episodes that broke, not single breaks, so at most one per episode; the exit status rests on
    // it.
    long breaks{0};
};

ScriptLine line_of(ScriptLine::Kind kind, std::string text) {
    ScriptLine l{kind, 0, std::move(text), 0, {}, {}};
    return l;
}

// Fixed notation always has a point here, so the zeros of a whole number stay: 0.250000 becomes
// 0.25 and 100.000000 becomes 100.
std::string number(double v) {
    std::ostringstream out;
    out.precision(6);
    out << std::fixed << v;
    std::string s = out.str();
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

bool quits(const SceneObject& o) {
    return o.button && o.button->on_click && o.button->on_click->component_class == "ScriptQuitter";
}

// The pressable objects shown now: a collider or an interactable button.
// The quit button ends an episode, so it is offered one time in ten only.
std::vector<const SceneObject*> pressables(const Game& game, bool with_quit) {
    // The pointers lead into the current scene, so they are picked and used before the next line
    // is played.
    std::vector<const SceneObject*> out;
    game.scene().walk_shown([&](SceneObject& o) {
        if ((o.collider || (o.button && o.button->interactable)) && (with_quit || !quits(o))) out.push_back(&o);
    });
    return out;
}

void episode(const std::filesystem::path& assets, std::mt19937_64& random, int actions, Totals& totals) {
    // Order matters: each of checker, buffer, trace and simulator uses the one before, and they
    // are destroyed in reverse.
    Checker checker;
    CheckingBuffer buffer(checker);
    std::ostream trace(&buffer);
    Simulator::Options options;
    options.assets = assets;
    Simulator sim(options, trace);
    const std::string first = scenes[std::uniform_int_distribution<std::size_t>(0, scenes.size() - 1)(random)];
    if (auto error = sim.start(first)) {
        std::cerr << "pediachir_monkey: " << *error << "\n";
        std::exit(2);
    }
    std::vector<std::string> script;
    // Plays one line at a time and keeps its text, numbered from 1, so a break can be shown with
    // the steps that led to it.
    auto play = [&](ScriptLine line) {
        line.number = static_cast<int>(script.size()) + 1;
        script.push_back(line.text);
        sim.play({line});
    };
    std::uniform_real_distribution<double> unit(0, 1);
    for (int a = 0; a < actions && !checker.quit && checker.breaks.empty(); ++a) {
        ++totals.actions;
        const double roll = unit(random);
        // One draw shares out the actions: 55 % objects, 10 % random points, 30 % waits, 5 % key.
        // When no object can be pressed, a roll under 0.55 also meets the next test and becomes a
        // random press.
        if (roll < 0.55) {
            const auto candidates = pressables(sim.game(), unit(random) < 0.1);
            std::optional<WorldPoint> at;
            if (!candidates.empty()) {
                const SceneObject* o = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random)];
                at = press_point(sim.game(), *o);
            }
            if (at) {
                ScriptLine l = line_of(ScriptLine::Kind::Press, "press " + number(at->x) + " " + number(at->y));
                l.point = *at;
                play(l);
                ++totals.presses_on_objects;
                continue;
            }
        }
        if (roll < 0.65) {
            // Maps 0 to 1 onto -683 to 683 and -384 to 384, in whole units: 0.5 gives the centre,
            // 0.
            const WorldPoint p{static_cast<float>(std::round(unit(random) * 1366 - 683)),
                               static_cast<float>(std::round(unit(random) * 768 - 384))};
            ScriptLine l = line_of(ScriptLine::Kind::Press, "press " + number(p.x) + " " + number(p.y));
            l.point = p;
            play(l);
            ++totals.presses_anywhere;
        } else if (roll < 0.95) {
            // Mostly short waits, sometimes long enough for every delayed step.
            const double seconds = unit(random) < 0.8 ? std::round(unit(random) * 100) / 100 : std::round(unit(random) * 700) / 100;
            // Four waits in five last up to 1 s, the rest up to 7 s, past the 4 s of a badge, all
            // in hundredths.
            ScriptLine l = line_of(ScriptLine::Kind::Wait, "wait " + number(seconds));
            l.seconds = seconds;
            play(l);
            ++totals.waits;
        } else {
            ScriptLine l = line_of(ScriptLine::Kind::Key, "key i");
            l.argument = "i";
            play(l);
            ++totals.keys;
        }
        play(line_of(ScriptLine::Kind::Dump, "dump"));
    }
    ++totals.episodes;
    totals.simulated += sim.game().time();
    if (checker.quit) ++totals.quits;
    totals.answers += checker.answers;
    totals.scores += checker.scores_stored;
    for (const auto& [scene, n] : checker.loads) totals.loads[scene] += n;
    if (!checker.breaks.empty()) {
        ++totals.breaks;
        std::cout << "ÉCHEC, épisode " << totals.episodes << " : " << checker.breaks.front() << "\n"
                  << "  rejouer : pediachir-sim --scene " << first << " --script SCRIPT avec SCRIPT =\n";
        for (const auto& l : script)
            if (l != "dump") std::cout << "    " << l << "\n";
    }
}

[[noreturn]] void usage(const std::string& why) {
    std::cerr << "pediachir_monkey: " << why
              << "\nusage: pediachir_monkey [--seed N] [--seconds S] [--actions N] [--assets DIR]\n";
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    // Fixed by default, so two runs on the same assets play the same episodes in the same order;
    // how many fit depends on the time budget.
    std::uint64_t seed = 1;
    double budget = 60;
    // Negative means no limit.
    long max_actions = -1;
    std::filesystem::path assets = PEDIACHIR_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usage(a + " demande une valeur");
        const std::string v = argv[++i];
        char* end = nullptr;
        if (a == "--seed") seed = std::strtoull(v.c_str(), &end, 10);
        else if (a == "--seconds") budget = std::strtod(v.c_str(), &end);
        else if (a == "--actions") max_actions = std::strtol(v.c_str(), &end, 10);
        else if (a == "--assets") {
            assets = v;
            continue;
        } else usage("option inconnue « " + a + " »");
        // The number readers leave end at the first character not read: « 12x » stops at x and is
        // refused.
        if (!end || *end) usage(a + " : nombre attendu");
    }

    // Filled before any episode, since both the episode's first scene and the checker read it.
    scenes = game_scenes(assets);
    std::mt19937_64 random(seed);
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // Both limits are tested between episodes, so the last one runs to its end: the total can pass
    // --actions by up to 399.
    while (elapsed() < budget && (max_actions < 0 || totals.actions < max_actions))
        episode(assets, random, std::uniform_int_distribution<int>(20, 400)(random), totals);

    const double wall = elapsed();
    std::cout << "graine " << seed << " : " << totals.episodes << " épisodes, " << totals.actions << " actions ("
              << totals.presses_on_objects << " pressions sur des objets, " << totals.presses_anywhere
              << " ailleurs, " << totals.waits << " attentes, " << totals.keys << " touches « i »), "
              << static_cast<long>(totals.simulated) << " s de jeu simulé en " << number(wall) << " s, "
              << totals.quits << " sorties par le bouton Quitter, " << totals.answers << " réponses jugées, "
              << totals.scores << " scores enregistrés\n  scènes chargées :";
    for (const auto& [scene, n] : totals.loads) std::cout << " " << scene << " " << n;
    std::cout << "\n  " << totals.breaks << " épisode(s) en échec\n";
    return totals.breaks == 0 ? 0 : 1;
}
