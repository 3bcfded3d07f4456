// The content check as a teacher runs it: pediachir-sim --check-content.
#include "support/assets_copy.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Launches the built simulator through a shell and judges it by its exit status and printed lines.
// The fixture gives a test its own temporary folder, run() sends the output to out.txt there and
// reads it back line by line, and the test bodies compare status and text. Problems give status 1,
// while advice leaves it at 0 with a different closing line.
struct CommandRun {
    int status;
    std::vector<std::string> lines;
};

class CheckContentCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // Two random numbers go into the folder name so that test processes running side by side
        // do not write to the same out.txt.
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("pediachir-content-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    CommandRun run(const std::string& options) {
        const fs::path out = folder_ / "out.txt";
        // The redirection to the file comes before 2>&1, so error output lands in out.txt too.
        // Options are pasted in as they are, so a caller has to quote its own paths.
        const std::string command = "'" + std::string(PEDIACHIR_SIM) + "' " + options + " > '" + out.string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        // A shell ended by a signal has no exit code; -1 then matches neither 0 nor 1.
        CommandRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}};
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) r.lines.push_back(line);
        return r;
    }
    fs::path folder_;
};

TEST_F(CheckContentCommand, HelpListsIt) {
    const CommandRun r = run("--help");
    ASSERT_EQ(r.status, 0);
    std::string all;
    for (const auto& l : r.lines) all += l + "\n";
    EXPECT_NE(all.find("--check-content"), std::string::npos) << all;
}

TEST_F(CheckContentCommand, ABrokenFolderFailsWithOneLinePerProblemAndACount) {
    const CommandRun r = run("--check-content --assets '" + (fs::path(PEDIACHIR_FIXTURES) / "content" / "cassee").string() + "'");
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.lines.size(), 3u);
    for (std::size_t i = 0; i + 1 < r.lines.size(); ++i) EXPECT_EQ(r.lines[i].rfind("assets/", 0), 0u) << r.lines[i];
    // The closing line is not a problem, hence size minus one: 10 lines announce 9 problems. The
    // three-line minimum above guarantees the plural.
    EXPECT_EQ(r.lines.back(), std::to_string(r.lines.size() - 1) + " problèmes de contenu.");
}

TEST_F(CheckContentCommand, TheGamesOwnDataPasses) {
    const CommandRun r = run("--check-content");
    std::string all;
    for (const auto& l : r.lines) all += l + "\n";
    EXPECT_EQ(r.status, 0) << all;
    EXPECT_EQ(r.lines, std::vector<std::string>{"Contenu vérifié : aucun problème."});
}

// Advice on the wording is for the teacher to weigh: it is said, counted, and
// the data still passes.
TEST_F(CheckContentCommand, AdviceOnTheWordingIsSaidButDoesNotFail) {
    const pediachir::testing::AssetsCopy assets("content-advice");
    // The same word goes into two conditions' answers to one question, because the advice expected
    // below counts it twice.
    assets.edit_json("texts/Amygdalectomie.json", [](nlohmann::json& t) { t["QuelleSurveillance.3"] = "Proposer des boissons tièdes"; });
    assets.edit_json("texts/Adenoidectomie.json", [](nlohmann::json& t) { t["QuelleSurveillance.3"] = "Laisser des boissons tièdes"; });
    const CommandRun r = run("--check-content --assets '" + assets.root().string() + "'");
    std::string all;
    for (const auto& l : r.lines) all += l + "\n";
    EXPECT_EQ(r.status, 0) << all;
    ASSERT_GE(r.lines.size(), 2u);
    EXPECT_NE(all.find("assets/texts : questions « QuelleSurveillance » : mot « tièdes » : conseil : seulement dans des "
                       "propositions fausses, 2 fois"),
              std::string::npos)
        << all;
    const std::size_t advice = r.lines.size() - 1;
    EXPECT_EQ(r.lines.back(), "Contenu vérifié : aucun problème ; " + std::to_string(advice) +
                                  (advice > 1 ? " conseils" : " conseil") + " de rédaction.");
}

} // namespace
