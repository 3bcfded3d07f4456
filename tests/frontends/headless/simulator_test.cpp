// pediachir-sim as a program: its trace, its options and its exit statuses.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the file as raw bytes, with no newline translation, so the exact comparisons of error text
// below see what the program wrote. A file that cannot be opened gives an empty string rather than
// a failure.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What is left of one finished run: the exit status, or -1 when the shell did not end normally,
// then one JSON value for each line of standard output, then the whole of standard error. It holds
// copies, so it stays valid after the next run overwrites the files.
struct SimRun {
    int status;
    std::vector<json> trace;
    std::string errors;

    // The events of the given kinds, in order.
    std::vector<json> events(std::initializer_list<const char*> kinds) const {
        std::vector<json> out;
        // Each event must be an object with an "ev" member: the const operator[] of nlohmann::json
        // may not be asked for a key that is absent. The outer loop goes over the trace, so the
        // result keeps the trace's order whatever the order of the kinds.
        for (const auto& e : trace)
            for (const char* k : kinds)
                if (e["ev"] == k) out.push_back(e);
        return out;
    }
};

// Gives each test a folder of its own for scripts, traces and settings, so that tests run side by
// side by ctest do not write over each other's files.
class Simulator : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("pediachir-sim-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The overload with an error code does not throw when the folder cannot be removed, so a
        // failed cleanup does not fail a test that passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Runs the simulator on the fixture scenes with `script` as its script file.
    SimRun run(const std::string& options, const std::string& script = "") {
        // The names are fixed, so a second run in the same test replaces the files of the first. A
        // file that must outlive a run needs another name in the folder, as settings.json has.
        const fs::path script_file = folder_ / "script.txt", trace = folder_ / "trace.jsonl", errors = folder_ / "err.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the shell starts the program.
        std::ofstream(script_file, std::ios::binary) << script;
        // The options are pasted into the shell line as they are, so a test must quote its own
        // paths and may add a redirection. They come after --assets and --script: a test that
        // passes either of these again counts on the later one winning.
        const std::string command = "'" + std::string(PEDIACHIR_SIM) + "' --assets '" +
                                    (fs::path(PEDIACHIR_FIXTURES) / "frontends" / "headless").string() + "' --script '" +
                                    script_file.string() + "' " + options + " > '" + trace.string() + "' 2> '" +
                                    errors.string() + "'";
        // The result is a wait status, not an exit code: it has to go through WIFEXITED and
        // WEXITSTATUS. The fallback of -1 matches no status that a test expects.
        const int raw = std::system(command.c_str());
        SimRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, read(errors)};
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            // With false as the third argument a malformed line gives a discarded value instead of
            // an exception, so the failure message can quote the line.
            json event = json::parse(line, nullptr, false);
            EXPECT_FALSE(event.is_discarded()) << "not JSON: " << line;
            r.trace.push_back(event);
        }
        return r;
    }

    fs::path folder_;
};

// The comment and the blank line of the script leave no "cmd" event, while each line carried out
// leaves one, traced before its effects.
TEST_F(Simulator, TracesEveryEventWithItsKindAndSimulatedTime) {
    const SimRun r = run("--scene Remise", "# the reset scene leads home\nwait 0.5\n\npress-object BoutonBravo\n"
                                        "press-tag Son\npress-object Quitter\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    double last = 0;
    // Times may repeat, since several events can fall in one frame, but they may not go back. The
    // two assertions stop the test before get<double>() could throw on a wrong type.
    for (const auto& e : r.trace) {
        ASSERT_TRUE(e["ev"].is_string()) << e;
        ASSERT_TRUE(e["t"].is_number()) << e;
        EXPECT_GE(e["t"].get<double>(), last) << e;
        last = e["t"].get<double>();
    }
    // With no --fps a frame lasts 1/60 s, and times are written to six decimals: frame 1 is
    // 0.016667 and "wait 0.5" ends at frame 30. Each press takes two frames before the next
    // command: the one at 0.5 is followed by the one at 0.533333, frame 32. Numbers compare by
    // value in nlohmann::json, so an integer 0 in the trace would match 0.0 here.
    const std::vector<json> expected = {
        {{"ev", "scene-load"}, {"t", 0.0}, {"name", "Remise"}},
        {{"ev", "settings-delete-all"}, {"t", 0.0}},
        {{"ev", "settings-set"}, {"t", 0.0}, {"key", "Volume"}, {"value", 1}},
        {{"ev", "cmd"}, {"t", 0.0}, {"line", "wait 0.5"}},
        {{"ev", "scene-load"}, {"t", 0.016667}, {"name", "Accueil"}},
        {{"ev", "sound"}, {"t", 0.016667}, {"op", "PlayDebutSceneSon"}, {"clip", "DebutScene"}, {"volume", 1.0}},
        {{"ev", "cmd"}, {"t", 0.5}, {"line", "press-object BoutonBravo"}},
        {{"ev", "sound"}, {"t", 0.533333}, {"op", "PlayBravoSon"}, {"clip", "Bravo"}, {"volume", 1.0}},
        {{"ev", "cmd"}, {"t", 0.533333}, {"line", "press-tag Son"}},
        {{"ev", "settings-set"}, {"t", 0.55}, {"key", "Volume"}, {"value", 0}},
        {{"ev", "cmd"}, {"t", 0.566667}, {"line", "press-object Quitter"}},
        {{"ev", "log"},
         {"t", 0.6},
         {"text", "Bouton « Quitter » (ScriptQuitter.QuitGame) : aucun composant ScriptQuitter dans la scène"}},
        {{"ev", "cmd"}, {"t", 0.6}, {"line", "dump"}},
    };
    // The dump is left out here and checked piece by piece below. An event of a kind not listed
    // would not show in this comparison, but an extra or misplaced one of these kinds fails it.
    std::vector<json> seen = r.events({"scene-load", "settings-delete-all", "settings-set", "cmd", "sound", "log"});
    EXPECT_EQ(seen, expected);

    const auto dumps = r.events({"dump"});
    ASSERT_EQ(dumps.size(), 1u);
    const json& dump = dumps[0];
    EXPECT_EQ(dump["scene"], "Accueil");
    // The outer parentheses keep the comma inside the braces from being read as a separator
    // between the macro's arguments.
    EXPECT_EQ(dump["settings"], (json{{"Volume", 0}}));
    // A name that is not found leaves its value null. Reading a member of a null value that is not
    // const gives null again, so a missing object shows up as failed comparisons below, not as an
    // exception.
    json button, hidden;
    for (const auto& o : dump["objects"]) {
        if (o["name"] == "BoutonBravo") button = o;
        if (o["name"] == "Cache") hidden = o;
    }
    EXPECT_EQ(button["onclick"], "ScriptAudioSource.PlayBravoSon");
    EXPECT_EQ(button["interactable"], true);
    EXPECT_EQ(button["parent"], nullptr);
    EXPECT_EQ(hidden["active"], false);
    EXPECT_EQ(hidden["shown"], false);
    ASSERT_EQ(dump["components"].size(), 1u);
    const json& sound_player = dump["components"][0];
    EXPECT_EQ(sound_player["class"], "ScriptAudioSource");
    EXPECT_EQ(sound_player["object"], "Haut-parleur");
    EXPECT_EQ(sound_player["fields"]["BravoSon"], "Bravo");
    EXPECT_EQ(sound_player["fields"]["SoundImageObj"], "Icone");
    EXPECT_EQ(sound_player["fields"]["TestOnClick"], "Son");
}

// One command line with what it must lead to: the options added after the scene, the script, the
// simulated time of its single dump, the whole store in that dump, and the volume of the first
// sound.
struct Pace {
    const char* options;
    const char* script;
    double dump_time;
    json settings;
    double first_volume;
};

// Each case is named by its command line in ctest and in failures.
void PrintTo(const Pace& p, std::ostream* os) { *os << (*p.options ? p.options : "no option"); }

// Simulator already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SimulatorOptions : public Simulator, public ::testing::WithParamInterface<Pace> {};

// The volume of the scene's opening sound shows whether the presets were there in time: a store
// filled after the scene had started would give 0 where the --fps 24 case expects 1.
TEST_P(SimulatorOptions, SetFillsTheStoreBeforeTheSceneAndFpsSetsTheFrame) {
    const Pace& p = GetParam();
    const SimRun r = run(std::string("--scene Accueil ") + p.options, p.script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto dumps = r.events({"dump"});
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_DOUBLE_EQ(dumps[0]["t"].get<double>(), p.dump_time);
    EXPECT_EQ(dumps[0]["settings"], p.settings);
    const auto sounds = r.events({"sound"});
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0]["op"], "PlayDebutSceneSon");
    EXPECT_DOUBLE_EQ(sounds[0]["volume"].get<double>(), p.first_volume);
    EXPECT_TRUE(r.events({"settings-set"}).empty());  // presets are not the game's writes
}

// A wait lasts whole frames, rounded up: 0.25 s is exactly 15 frames at 60 per second, but at 10
// per second it takes 3 frames and the dump falls at 0.3. In the last case the second --set of
// Volume replaces the first, and a Volume of 2 plays at 0, as an absent one does; only 1 gives
// sound.
INSTANTIATE_TEST_SUITE_P(
    Options, SimulatorOptions,
    ::testing::Values(Pace{"", "wait 0.25\ndump\n", 0.25, json::object(), 0.0},
                      Pace{"--fps 10", "wait 0.25\ndump\n", 0.3, json::object(), 0.0},
                      Pace{"--fps 24 --set Volume=1", "wait 1\ndump\n", 1.0, {{"Volume", 1}}, 1.0},
                      Pace{"--set Volume=1 --set AppendicectomieScore=-3 --set Volume=2", "dump\n", 0.0,
                           {{"AppendicectomieScore", -3}, {"Volume", 2}}, 0.0}));

// The first run starts from Volume 1 and the press turns it to 0. The second run is given no
// --set, so the 0 in its dump can only come from the file. The first status is asserted because
// the second run means nothing without it.
TEST_F(Simulator, KeepsTheStoreInTheSettingsFileAcrossRuns) {
    const fs::path settings = folder_ / "settings.json";
    const std::string options = "--scene Accueil --settings '" + settings.string() + "'";
    ASSERT_EQ(run(options + " --set Volume=1", "press-tag Son\n").status, 0);
    const SimRun second = run(options, "dump\n");
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(second.events({"dump"}).at(0)["settings"], (json{{"Volume", 0}}));
}

struct BadLine {
    const char* script;
    int line;
    const char* why;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as BadLine.
// Line ends become " | " except the last, which is dropped: "wait 1\nsauter 3\n" prints as "wait 1
// | sauter 3". Reading c[1] is within bounds, since *c is not the terminator.
void PrintTo(const BadLine& b, std::ostream* os) {
    for (const char* c = b.script; *c; ++c) *os << (*c == '\n' ? std::string_view{c[1] ? " | " : ""} : std::string_view{c, 1});
}

class SimulatorScriptErrors : public Simulator, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SimulatorScriptErrors, StopTheRunWithStatusTwoNamingTheLine) {
    const BadLine& b = GetParam();
    const SimRun r = run("--scene Accueil", b.script);
    EXPECT_EQ(r.status, 2);
    // The space after the number is part of the search: without it "ligne 1" would also be found
    // in "ligne 10".
    EXPECT_NE(r.errors.find("ligne " + std::to_string(b.line) + " "), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(b.why), std::string::npos) << r.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SimulatorScriptErrors,
    ::testing::Values(BadLine{"wait 1\nsauter 3\n", 2, "commande inconnue « sauter »"},
                      BadLine{"wait -1\n", 1, "wait SECONDES"}, BadLine{"wait 1s\n", 1, "wait SECONDES"},
                      BadLine{"press 10\n", 1, "press X Y"}, BadLine{"press 1 2 3\n", 1, "texte en trop"},
                      BadLine{"dump maintenant\n", 1, "ne prend pas d'argument"},
                      BadLine{"# rien\n\nkey\n", 3, "demande un argument"},
                      BadLine{"wait 0.1\n# ensuite\npress-object Absent\n", 3, "aucun objet affiché nommé « Absent »"},
                      BadLine{"press-object Cache\n", 1, "aucun objet affiché nommé « Cache »"},
                      BadLine{"press-tag Rien\n", 1, "« Rien »"},
                      BadLine{"press-tag Decor\n", 1, "« Decor »"},
                      BadLine{"wait 1e300\n", 1, "wait SECONDES"}, BadLine{"wait 0x10\n", 1, "wait SECONDES"},
                      BadLine{"wait inf\n", 1, "wait SECONDES"}, BadLine{"wait 1.5.2\n", 1, "wait SECONDES"},
                      BadLine{"wait 86400.5\n", 1, "plus d'un jour"}, BadLine{"press 1e3 0\n", 1, "press X Y"},
                      BadLine{"press 0 1000001\n", 1, "hors de la scène"},
                      BadLine{"wait 1\n\xEF\xBB\xBFwait 1\n", 2, "commande inconnue"},
                      BadLine{"key Enter\nkey Entr\n", 2, "touche inconnue"}, BadLine{"key F13\n", 1, "touche inconnue"},
                      BadLine{"key Tabb\n", 1, "touche inconnue"}, BadLine{"key Shift+Tabb\n", 1, "touche inconnue"},
                      BadLine{"key \x01\n", 1, "touche inconnue"}));

// The web page's first visit: the reset scene's settings, then the home
// screen; its draw list, as the page's renderer reads it (each command's
// length by its kind, its string ids into the table), shows the sound on.
TEST_F(Simulator, FirstVisitDrawListIsTheHomeScreenEncodedForThePage) {
    const fs::path list_file = folder_ / "first-screen.json";
    // No scene is named: --first-visit chooses the start itself, and the dump must show that the
    // run has already reached the home scene with Volume set to 1.
    const SimRun r = run("--first-visit --draw-list '" + list_file.string() + "'", "dump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto dumps = r.events({"dump"});
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["scene"], "Accueil");
    EXPECT_EQ(dumps[0]["settings"], json({{"Volume", 1}}));

    const json list = json::parse(read(list_file));
    const auto& strings = list["strings"];
    const auto& commands = list["commands"];
    // Slots taken by each command, its kind included and indexed by it: after a sprite at 0 the
    // next command starts at 11, and after a rect there at 26. These lengths must change together
    // with the encoding.
    const std::size_t length[] = {11, 15, 13};  // sprite, rect, text
    std::vector<std::string> sprites;
    std::size_t i = 0;
    while (i < commands.size()) {
        const int kind = commands[i].get<int>();
        // Checked before the kind is used as an index into the lengths. A wrong length usually
        // shows here first, as the walk lands in the middle of a command.
        ASSERT_TRUE(kind >= 0 && kind <= 2) << "kind " << kind << " at " << i;
        // Sprites and texts carry their string id in the slot after the kind; a rect has none, so
        // its next slot must not be looked up in the table.
        if (kind != 1) {
            const auto id = commands[i + 1].get<std::size_t>();
            ASSERT_LT(id, strings.size());
            if (kind == 0) sprites.push_back(strings[id]);
        }
        i += length[kind];
    }
    // The last command must end exactly where the array does; a cut-off one would carry the index
    // past the size.
    EXPECT_EQ(i, commands.size());
    EXPECT_EQ(sprites, std::vector<std::string>{"LogoSon/SoundOn"});
}

// The two statuses differ: 2 for options that contradict each other, 1 for a valid command line
// whose output cannot be written. The folder "absent" is not created, so opening the list fails
// for the super-user as well.
TEST_F(Simulator, FirstVisitWithASceneAndAnUnwritableDrawListAreRefused) {
    const SimRun both = run("--first-visit --scene Accueil");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.errors.find("--first-visit et --scene"), std::string::npos) << both.errors;
    const SimRun unwritable = run("--scene Accueil --draw-list '" + (folder_ / "absent" / "liste.json").string() + "'");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.errors.find("liste de dessin impossible à écrire"), std::string::npos) << unwritable.errors;
}

// Enter and Return, the names with and without "Arrow", and a lower-case "right" must all be
// accepted. Only the status is checked, as an unknown key would end the run with 2.
TEST_F(Simulator, EveryKeyOfKeyboardPlayAndALetterAreAccepted) {
    const SimRun r = run("--scene Accueil", "key Tab\nkey Shift+Tab\nkey Enter\nkey Return\nkey Space\nkey Escape\n"
                                            "key Up\nkey ArrowDown\nkey Left\nkey right\nkey i\nkey Shift+i\n");
    EXPECT_EQ(r.status, 0) << r.errors;
}

// A script with no line ends is never held whole in memory: the first line
// past the limit stops the run.
TEST_F(Simulator, ALineLongerThanTheLimitStopsTheRun) {
    const SimRun r = run("--scene Accueil", "wait 1\n" + std::string(100000, 'a'));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("ligne 2 "), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("ligne de plus de 4096 caractères"), std::string::npos) << r.errors;
}

TEST_F(Simulator, AScriptThatIsNoRegularFileOrNoNameIsRefused) {
    const fs::path pipe = folder_ / "script.fifo";
    // Nothing writes to this pipe, so a program that opened it for reading in the usual way would
    // wait without end: the type has to be checked before the file is opened.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const SimRun piped = run("--scene Accueil --script '" + pipe.string() + "'");
    EXPECT_EQ(piped.status, 2);
    // rfind with position 0 tests whether the text starts with the message; more lines may follow
    // it.
    EXPECT_EQ(piped.errors.rfind("pediachir-sim: script illisible : " + pipe.string() + " n'est pas un fichier ordinaire\n", 0),
              0u)
        << piped.errors;
    const SimRun unnamed = run("--scene Accueil --script ''");
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_EQ(unnamed.errors.rfind("pediachir-sim: script illisible : nom de fichier vide\n", 0), 0u) << unnamed.errors;
}

// The waits add up to 0.5 + 100 + 0.25 + 1 = 101.75 s, which shows that ".25" and "+1." are read
// as numbers. The small tolerance allows for the rounding of written times. The first traced line
// must come out without the three bytes of the mark.
TEST_F(Simulator, AByteOrderMarkAtTheStartAndDecimalWaitsAreRead) {
    const SimRun r = run("--scene Accueil", "\xEF\xBB\xBFwait 0.5\nwait 100\nwait .25\nwait +1.\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NEAR(r.events({"dump"}).at(0)["t"].get<double>(), 101.75, 1e-5);
    EXPECT_EQ(r.events({"cmd"}).at(0)["line"], "wait 0.5");
}

// The test's own folder serves as the script. A folder gets a message of its own, apart from the
// one for pipes.
TEST_F(Simulator, AFolderGivenAsTheScriptIsRefused) {
    const SimRun r = run("--scene Accueil --script '" + folder_.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors.rfind("pediachir-sim: script illisible : " + folder_.string() + " est un dossier, pas un script\n", 0),
              0u)
        << r.errors;
}

// A full disk, stood in for by a file-size limit: the run stops with one line
// and status 1, for a trace file and for the standard output alike.
TEST_F(Simulator, ATraceThatCannotBeWrittenEndsTheRunWithStatusOne) {
    const fs::path trace = folder_ / "limited.jsonl";
    // A hundred lines, each of them traced, with a full dump in every second one, so that the
    // output is sure to pass the limit below.
    std::string script;
    for (int i = 0; i < 50; ++i) script += "dump\nwait 1\n";
    // Both turns write to the same path: first the program opens it by name, then the shell opens
    // it as standard output. The quotes belong to the first target, since it is pasted into the
    // command.
    for (const std::string& target : {std::string("'") + trace.string() + "'", std::string("-")}) {
        SCOPED_TRACE(target);
        // The limit is in blocks of 512 bytes (dash) or 1024 (bash): both far below 50 dumps.
        const fs::path script_file = folder_ / "limited.txt", errors = folder_ / "limited-err.txt";
        std::ofstream(script_file) << script;
        // An ignored signal stays ignored in the programs the shell starts, so a write past the
        // limit fails with EFBIG instead of killing the simulator with SIGXFSZ. The shell line is
        // built here and not by run() because the trap and the limit must come before the program,
        // in the same shell.
        const std::string command = "trap '' XFSZ; ulimit -f 16; '" + std::string(PEDIACHIR_SIM) + "' --assets '" +
                                    (fs::path(PEDIACHIR_FIXTURES) / "frontends" / "headless").string() +
                                    "' --scene Accueil --script '" + script_file.string() + "' --trace " + target +
                                    (target == "-" ? " > '" + trace.string() + "'" : std::string()) + " 2> '" +
                                    errors.string() + "'";
        const int raw = std::system(command.c_str());
        const std::string shown = target == "-" ? "la sortie standard" : trace.string();
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
        // The comparison is with the whole of standard error, so a second line, or one message for
        // each failed write, would fail it.
        EXPECT_EQ(read(errors), "pediachir-sim: trace impossible à écrire dans " + shown + " : " +
                                    std::generic_category().message(EFBIG) + "\n");
        // A cut-off trace file is removed rather than left for a reader to trust.
        if (target != "-") EXPECT_FALSE(fs::exists(trace));
    }
}

// With nothing stored, the press turns the sound on and Volume becomes 1; a stored 1 would have
// become 0. The empty log shows that the device's lack of content is not reported as a bad
// settings file.
TEST_F(Simulator, DevNullAsTheSettingsFileMeansNoSettings) {
    const SimRun r = run("--scene Accueil --settings /dev/null", "press-tag Son\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.events({"log"}).empty());
    EXPECT_EQ(r.events({"dump"}).at(0)["settings"], (json{{"Volume", 1}}));
}

TEST_F(Simulator, ANamedPipeAsTheSettingsFileIsRefused) {
    const fs::path pipe = folder_ / "settings.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const SimRun r = run("--scene Accueil --settings '" + pipe.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors.rfind("pediachir-sim: --settings : " + pipe.string() + " n'est pas un fichier ordinaire mais un tube nommé\n", 0),
              0u)
        << r.errors;
    // The pipe must still be one after the run: a settings file written over it would have turned
    // it into a regular file. Asking for the status does not open the pipe.
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

TEST_F(Simulator, StoredValuesOutOfTheGameRangesAreLoggedByKey) {
    const fs::path settings = folder_ / "settings.json";
    // Three values are out of range and the last one, 4, is within it, so it must not be logged.
    // The unnamed stream closes the file before the run.
    std::ofstream(settings) << R"({"Volume": 7, "AppendicectomieScore": 99, "HernieInguinaleScore": -1, "StenoseDuPyloreScore": 4})";
    // The game's own assets: the score keys come from the condition sheets.
    const SimRun r = run("--scene Accueil --assets '" + std::string(PEDIACHIR_ASSETS) + "' --settings '" + settings.string() + "'",
                         "dump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<std::string> keys;
    for (const auto& e : r.events({"log"})) {
        const std::string text = e["text"];
        // In UTF-8 the opening guillemet takes two bytes and its space one, hence the 3. For "«
        // Volume »", open is 0 and close is 9, so the name starts at 3 and has 9 - 0 - 3 = 6
        // characters.
        const auto open = text.find("« "), close = text.find(" »");
        if (text.find("hors de") != std::string::npos) keys.push_back(text.substr(open + 3, close - open - 3));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Volume", "AppendicectomieScore", "HernieInguinaleScore"}));
    // A value out of range is logged but kept in the store as it was, neither clamped nor dropped.
    EXPECT_EQ(r.events({"dump"}).at(0)["settings"]["AppendicectomieScore"], 99);
}

// Every key in the dump, in order, even with very many of them.
TEST_F(Simulator, DumpsAStoreOfManyKeysWhole) {
    constexpr int keys = 100000;
    const fs::path settings = folder_ / "settings.json";
    {
        // The inner block closes the file before the simulator reads it; without it the end of the
        // JSON could still be in the stream's buffer.
        std::ofstream out(settings);
        out << "{";
        // Counting from 1000000 gives every key seven digits, so order by text and order by number
        // agree. The last key is 1000000 + 99999 = 1099999, with the value 99999.
        for (int i = 0; i < keys; ++i) out << (i ? "," : "") << "\"Cle" << 1000000 + i << "\": " << i;
        out << "}";
    }
    const SimRun r = run("--scene Accueil --settings '" + settings.string() + "'", "dump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const json dumped = r.events({"dump"}).at(0)["settings"];
    ASSERT_EQ(dumped.size(), static_cast<std::size_t>(keys));
    EXPECT_EQ(dumped["Cle1000000"], 0);
    EXPECT_EQ(dumped["Cle1099999"], keys - 1);
}

// The failing line is traced before it is tried, so it is the second and last command; "wait 1"
// leaves no event. The sound of the first press shows that earlier work reaches the trace even
// when the run ends with status 2.
TEST_F(Simulator, ALineThatCannotBeCarriedOutEndsTheTraceAfterWhatWentBefore) {
    const SimRun r = run("--scene Accueil", "press-object BoutonBravo\npress-object Absent\nwait 1\n");
    EXPECT_EQ(r.status, 2);
    const auto commands = r.events({"cmd"});
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1]["line"], "press-object Absent");
    EXPECT_EQ(r.events({"sound"}).back()["op"], "PlayBravoSon");
}

// Tab goes to the first button, then to the next, and Shift+Tab goes back, so Enter presses
// BoutonBravo and not Quitter. The final wait leaves frames for the press to play its sound.
TEST_F(Simulator, PlaysKeysAsAKeyboardPlayerAndTracesTheFocus) {
    const SimRun r = run("--scene Accueil", "key Tab\nkey Tab\nkey Shift+Tab\nkey Enter\nwait 0.1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<std::string> focus;
    for (const auto& e : r.events({"focus"})) focus.push_back(e["name"]);
    EXPECT_EQ(focus, (std::vector<std::string>{"BoutonBravo", "Quitter", "BoutonBravo"}));
    const auto sounds = r.events({"sound"});
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back()["op"], "PlayBravoSon");
}

TEST_F(Simulator, ReadsTheScriptFromStandardInput) {
    const fs::path script = folder_ / "stdin.txt";
    std::ofstream(script) << "wait 0.5\ndump\n";
    // The redirection travels inside the options, which works because they are pasted into the
    // shell line. The empty script that run() names is set aside by the later "--script -", so a
    // dump at 0.5 can only come from standard input.
    const SimRun r = run("--scene Accueil --script - < '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_DOUBLE_EQ(r.events({"dump"}).at(0)["t"].get<double>(), 0.5);
}

// A start that must fail: the status is 1 when the scene asked for cannot be loaded and 2 when the
// command line itself is wrong. The last field is a piece of the message.
struct BadRun {
    const char* options;
    int status;
    const char* why;
};

void PrintTo(const BadRun& b, std::ostream* os) { *os << (*b.options ? b.options : "no option"); }

class SimulatorStartErrors : public Simulator, public ::testing::WithParamInterface<BadRun> {};

TEST_P(SimulatorStartErrors, ExitWithAClearMessage) {
    const SimRun r = run(GetParam().options);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_NE(r.errors.find(GetParam().why), std::string::npos) << r.errors;
}

// The case with no options still gets --assets and --script from run(), so only the scene is
// lacking. 9999999999 is made of digits but is past 2147483647, the largest 32-bit integer, and
// must be refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Starts, SimulatorStartErrors,
    ::testing::Values(BadRun{"--scene Nulle", 1, "scène inconnue « Nulle »"},
                      BadRun{"--scene Cassee", 1, "assets/scenes/Cassee.json : objet « Bouton »"},
                      BadRun{"", 2, "--scene est obligatoire"},
                      BadRun{"--scene Accueil --fps 0", 2, "--fps"},
                      BadRun{"--scene Accueil --fps dix", 2, "--fps"},
                      BadRun{"--scene Accueil --seed -1", 2, "--seed : entier positif ou nul attendu"},
                      BadRun{"--scene Accueil --seed un", 2, "--seed : entier positif ou nul attendu"},
                      BadRun{"--scene Accueil --set Volume", 2, "--set : CLÉ=ENTIER attendu"},
                      BadRun{"--scene Accueil --set Volume=9999999999", 2, "--set : CLÉ=ENTIER attendu"},
                      BadRun{"--scene Accueil --vite", 2, "option inconnue « --vite »"}));

// The boxes' order comes from the seed: one seed replays the same trace, the
// default one included, and another seed shows the boxes in another order.
TEST_F(Simulator, TheSeedChoosesTheOrderOfTheBoxesAndReplays) {
    const std::string scene = "--scene AppendicectomieAccueil --assets '" + std::string(PEDIACHIR_ASSETS) + "' ";
    // The presses and waits have to bring the boxes on screen before the dump, as only shown ones
    // are counted below.
    const std::string script = "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\n"
                               "press-object Button2\nwait 0.5\ndump\n";
    const auto rows = [&](const std::string& seed) {
        const SimRun r = run(scene + seed, script);
        EXPECT_EQ(r.status, 0) << r.errors;
        std::vector<std::pair<double, std::string>> boxes;
        const json dump = r.events({"dump"}).at(0);
        for (const json& o : dump["objects"])
            if (o["name"].get<std::string>().starts_with("CaseAcocher") && o["shown"].get<bool>())
                boxes.emplace_back(-o["y"].get<double>(), o["name"].get<std::string>());
        std::sort(boxes.begin(), boxes.end());
        return boxes;
    };
    const auto by_default = rows("");
    // Guards the comparisons below: if no box were shown, empty lists would compare equal and
    // prove nothing.
    ASSERT_EQ(by_default.size(), 4u);
    EXPECT_EQ(rows(""), by_default);
    EXPECT_EQ(rows("--seed 1"), by_default);
    // Two seeds may by chance give the same order, as four boxes have only 24 of them. The check
    // holds for these fixed seeds; a change in how the order is drawn may call for another number
    // here.
    EXPECT_NE(rows("--seed 2"), by_default);
}

// What cannot start is told in one line, whatever the name holds.
TEST_F(Simulator, ASceneNameWithANewlineIsReportedOnOneLine) {
    // The shell receives a real line end inside the single quotes. The expected message shows it
    // as a backslash and an n, and the exact comparison leaves no room for a second line.
    const SimRun r = run("--scene 'Accueil\nFaux'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "pediachir-sim: nom de scène invalide « Accueil\\nFaux »\n");
}

TEST_F(Simulator, AnUnreadableScenesFolderIsNotAnUnknownScene) {
    enum class Breakage { FileInstead, NoPermission };
    for (const Breakage breakage : {Breakage::FileInstead, Breakage::NoPermission}) {
        // The super-user reads every folder.
        if (breakage == Breakage::NoPermission && ::geteuid() == 0) continue;
        const fs::path assets = folder_ / "assets";
        // Both turns use the same path, so what the first one left, a file named scenes, must go
        // before the fixture is copied there.
        fs::remove_all(assets);
        fs::create_directories(assets);
        if (breakage == Breakage::FileInstead) {
            std::ofstream(assets / "scenes") << "{}";
        } else {
            fs::copy(fs::path(PEDIACHIR_FIXTURES) / "frontends" / "headless", assets, fs::copy_options::recursive);
            fs::permissions(assets / "scenes", fs::perms::none);
        }
        const SimRun r = run("--scene Accueil --assets '" + assets.string() + "'");
        // Rights are given back right after the run, before any check, so that TearDown can list
        // the folder and remove it.
        fs::permissions(assets / "scenes", fs::perms::owner_all);
        EXPECT_EQ(r.status, 1);
        // The text stops at the opening parenthesis, since what follows it may differ between the
        // two breakages.
        EXPECT_EQ(r.errors.rfind("pediachir-sim: dossier des scènes illisible : " + (assets / "scenes").string() + " (", 0),
                  0u)
            << r.errors;
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    }
}

} // namespace
