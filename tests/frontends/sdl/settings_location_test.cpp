// Where the desktop game keeps its settings and finds its packs (XDG), and
// the one move of a file from the place that earlier versions used.
#include "frontends/sdl/settings_location.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pediachir {
namespace {

namespace fs = std::filesystem;

// The environment's first value places the settings file, the second places both the former file
// and the packs, and the home stands in for either one when it is missing.
TEST(SettingsLocation, FollowsXdgStateHomeElseHomesDefault) {
    struct Case {
        SettingsEnvironment env;
        const char* state;
        const char* former;
        const char* packs;
    };
    // In the second row only /home/e is given: the state goes under .local/state, the other two
    // under .local/share. The last row's relative home counts as no home, so it expects the same
    // as the row before it.
    const Case cases[] = {
        {{"/etat", "/donnees", "/home/e"}, "/etat/pediachir/settings.json", "/donnees/Salvoria/PediaChir/settings.json",
         "/donnees/pediachir/packs"},
        {{std::nullopt, std::nullopt, "/home/e"}, "/home/e/.local/state/pediachir/settings.json",
         "/home/e/.local/share/Salvoria/PediaChir/settings.json", "/home/e/.local/share/pediachir/packs"},
        // Empty or relative base folders do not count, as XDG says.
        {{"", "relatif", "/home/e"}, "/home/e/.local/state/pediachir/settings.json",
         "/home/e/.local/share/Salvoria/PediaChir/settings.json", "/home/e/.local/share/pediachir/packs"},
        {{std::nullopt, std::nullopt, std::nullopt}, "", "", ""},
        {{std::nullopt, std::nullopt, "maison"}, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state_settings_file(c.env), fs::path(c.state)) << c.state;
        EXPECT_EQ(former_settings_file(c.env), fs::path(c.former)) << c.former;
        // The packs are data the learner adds: beside the data, not the state.
        EXPECT_EQ(packs_folder(c.env), fs::path(c.packs)) << c.packs;
    }
}

// Gives each test the former file's folder but neither settings file, so a test writes just the
// ones its case needs. The new file's folder is not made either, so a successful move has to
// create it.
class FormerSettings : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pediachir-settings-location-" + std::to_string(::getpid()));
        // A run that ended before TearDown may have left files under the same process id, and a
        // leftover settings file would change what a move does.
        fs::remove_all(root);
        former = root / "share/Salvoria/PediaChir/settings.json";
        now = root / "state/pediachir/settings.json";
        fs::create_directories(former.parent_path());
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the next call looks at it.
        std::ofstream(file) << text;
    }
    // A file that cannot be opened reads as empty text rather than throwing, so a lost settings
    // file shows up as a failed comparison.
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path root, former, now;
};

TEST_F(FormerSettings, AreMovedOnceToTheNewPlaceWithTheirScores) {
    write(former, R"({"AppendicectomieScore":3})");
    // The result is a line to tell, present when a move was made or failed, and absent when there
    // was nothing to do.
    const auto line = move_former_settings(former, now);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find(now.string()), std::string::npos) << *line;
    EXPECT_EQ(read(now), R"({"AppendicectomieScore":3})");
    EXPECT_FALSE(fs::exists(former));
    // Nothing more to move afterwards.
    EXPECT_FALSE(move_former_settings(former, now).has_value());
}

TEST_F(FormerSettings, NeverReplaceSettingsAlreadyAtTheNewPlace) {
    write(former, R"({"AppendicectomieScore":1})");
    write(now, R"({"AppendicectomieScore":4})");
    // With a file at both places the new one wins: score 4 stays, and the former file with score 1
    // is neither merged nor deleted.
    EXPECT_FALSE(move_former_settings(former, now).has_value());
    EXPECT_EQ(read(now), R"({"AppendicectomieScore":4})");
    EXPECT_EQ(read(former), R"({"AppendicectomieScore":1})");
}

TEST_F(FormerSettings, ThatCannotMoveStayWhereTheyAreAndSaySo) {
    write(former, R"({"Volume":0})");
    // The new place's folder is a file: no folder can be made there.
    write(root / "state", "");
    // A line comes back here although nothing moved, so a caller cannot take a returned line as a
    // sign of success; only its text tells the two apart.
    const auto line = move_former_settings(former, now);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("laissés dans " + former.string()), std::string::npos) << *line;
    // This is the only copy of the learner's settings, so it must outlive the failed move.
    EXPECT_EQ(read(former), R"({"Volume":0})");
}

TEST_F(FormerSettings, AbsentOrNotAFileMoveNothing) {
    EXPECT_FALSE(move_former_settings(former, now).has_value());
    // A rename takes a folder as readily as a file, so it is not enough for a move to check that
    // the former path exists.
    fs::create_directories(former);
    EXPECT_FALSE(move_former_settings(former, now).has_value());
    EXPECT_FALSE(fs::exists(now));
}

} // namespace
} // namespace pediachir
