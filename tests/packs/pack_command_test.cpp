// Packs as the simulator takes them on its command line: --check-content
// --pack says a pack's lines, and a play with a refused pack does not start.
#include "sample_packs.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

namespace pediachir::testing {
namespace {

struct CommandRun {
    // The exit code, or -1 when the command did not exit normally, which matches neither 0 nor 1.
    int status;
    std::vector<std::string> out, err;
};

class PackCommand : public ::testing::Test {
protected:
    // Runs the simulator through the shell with its three streams tied to files in the test's
    // folder. The script becomes standard input, which is what "--script -" reads. The paths put
    // in here are quoted, but options go in as given, so a caller quotes its own pack path.
    CommandRun run(const std::string& options, const std::string& script = "") {
        const std::string in = folder_.write("script.txt", script);
        const std::string out = folder_.write("out.txt", ""), err = folder_.write("err.txt", "");
        const std::string command = "'" + std::string(PEDIACHIR_SIM) + "' " + options + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status and not an exit code, so it is decoded before tests
        // compare it. The output files are read only once the command has ended.
        CommandRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, lines(out), lines(err)};
        return r;
    }
    static std::vector<std::string> lines(const std::string& file) {
        std::istringstream in(file_text(file));
        std::vector<std::string> all;
        // A last line ended by a newline adds no empty element, so the sizes checked below count
        // printed lines.
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    PackFolder folder_;
};

TEST_F(PackCommand, CheckContentSaysABadPacksLinesAndFails) {
    const std::string pack = folder_.write("mauvais.zip", make_zip({manifest_item(), {"assets/scenes/jeu.js", "alert(1)"}}));
    const CommandRun r = run("--check-content --pack '" + pack + "'");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.out.size(), 2u) << ::testing::PrintToString(r.out);
    // rfind with position 0 tests for a prefix. The wording after the entry's name is left free.
    EXPECT_EQ(r.out[0].rfind(pack + " : assets/scenes/jeu.js : ", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[1], pack + " : paquet refusé (1 problème) : rien n'en est pris");
}

TEST_F(PackCommand, CheckContentTakesAGoodPackAndChecksTheGameWithIt) {
    const std::string pack = folder_.write("ajout.zip", make_zip(added_condition()));
    const CommandRun r = run("--check-content --pack '" + pack + "'");
    EXPECT_EQ(r.status, 0) << ::testing::PrintToString(r.out);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.front().rfind(pack + " : paquet « Essai » de IFSI (2026-03-14) pris : ", 0), 0u) << r.out.front();
    EXPECT_EQ(r.out.back().rfind("Contenu vérifié : aucun problème", 0), 0u) << r.out.back();
}

// The pack's one fault is its missing manifest. Empty standard output shows that no trace was
// begun, and the refusal's two lines go to standard error.
TEST_F(PackCommand, APlayWithARefusedPackDoesNotStart) {
    const std::string pack = folder_.write("mauvais.zip", make_zip({{"assets/texts/Commun.json", game_file("texts/Commun.json")}}));
    const CommandRun r = run("--scene Accueil --script - --pack '" + pack + "'", "wait 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << ::testing::PrintToString(r.out);
    ASSERT_EQ(r.err.size(), 2u) << ::testing::PrintToString(r.err);
    EXPECT_EQ(r.err[0].rfind(pack + " : pack.json : manifeste manquant", 0), 0u) << r.err[0];
}

TEST_F(PackCommand, APlayWithAnAddedConditionOpensItFromItsHomeButton) {
    const std::string pack = folder_.write("ajout.zip", make_zip(added_condition()));
    // Button8 has to be the home button named in the added condition's sheet. The first wait comes
    // before the press, and the second before the condition's own script.
    const CommandRun r = run("--scene Accueil --script - --pack '" + pack + "'",
                             "wait 1\npress-object Button8\nwait 1\n" + added_condition_script());
    EXPECT_EQ(r.status, 0) << ::testing::PrintToString(r.err);
    // The time after "t" varies, so a line is matched in two parts: this prefix, then the key with
    // its value 4.
    const std::string score = "{\"ev\":\"settings-set\",\"t\":";
    bool stored = false;
    for (const std::string& line : r.out)
        stored = stored || (line.rfind(score, 0) == 0 && line.find("\"key\":\"" + std::string(added_condition_name) + "Score\",\"value\":4") != std::string::npos);
    EXPECT_TRUE(stored);
}

} // namespace
} // namespace pediachir::testing
