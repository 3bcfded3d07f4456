/*
 * Checks how a list of arguments becomes a CommandLine: an action to take, the options when the
 * action is to run, and an error text when the line is rejected. Each test passes its arguments
 * through one helper and looks at the action before the options or the error that go with it.
 */
#include "frontends/sdl/desktop_options.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace pediachir;

namespace {
// Lets the tests write their arguments as a braced list. The views point to string literals, so
// they stay valid after the vector is gone.
CommandLine parse(std::vector<std::string_view> args) { return parse_command_line(args); }
} // namespace

TEST(DesktopOptions, ReadsEveryOptionWithItsValue) {
    const auto c = parse({"--scene", "Accueil", "--settings", "/tmp/r.json", "--fullscreen", "--script", "a.play",
                          "--screenshot", "out.png", "--assets", "/opt/assets", "--renderer", "software", "--debug", "--voice",
                          "--reduced-motion"});
    ASSERT_EQ(c.action, CommandLine::Action::Run);
    EXPECT_EQ(c.options.scene, "Accueil");
    EXPECT_EQ(c.options.settings_file, "/tmp/r.json");
    EXPECT_EQ(c.options.display_mode, DisplayMode::Fullscreen);
    EXPECT_EQ(c.options.script, "a.play");
    EXPECT_EQ(c.options.screenshot, "out.png");
    EXPECT_EQ(c.options.assets, "/opt/assets");
    EXPECT_EQ(c.options.renderer, "software");
    EXPECT_TRUE(c.options.debug);
    EXPECT_EQ(c.options.read_aloud, ReadAloudMode::On);
    EXPECT_EQ(c.options.motion, MotionWish::Reduced);
}

TEST(DesktopOptions, PacksAreKeptInTheOrderGiven) {
    // The packs are given against alphabetical order and with another option between them, so
    // neither sorting nor keeping only the last one would pass.
    const auto c = parse({"--pack", "b.zip", "--scene", "Accueil", "--pack", "a.zip"});
    ASSERT_EQ(c.action, CommandLine::Action::Run);
    EXPECT_EQ(c.options.packs, (std::vector<std::filesystem::path>{"b.zip", "a.zip"}));
    EXPECT_TRUE(parse({}).options.packs.empty());
}

TEST(DesktopOptions, NothingGivenMeansWindowedAndSceneFromTheSettings) {
    // An empty command line is valid. Scene, settings file and renderer stay unset rather than
    // empty, so a caller can tell that nothing was chosen.
    const auto c = parse({});
    ASSERT_EQ(c.action, CommandLine::Action::Run);
    EXPECT_EQ(c.options.display_mode, DisplayMode::Windowed);
    EXPECT_FALSE(c.options.scene);
    EXPECT_FALSE(c.options.settings_file);
    EXPECT_FALSE(c.options.debug);
    EXPECT_EQ(c.options.read_aloud, ReadAloudMode::Off);
    EXPECT_EQ(c.options.motion, MotionWish::Full);
    EXPECT_FALSE(c.options.renderer);
}

TEST(DesktopOptions, HelpWinsOverVersionWhateverTheOrder) {
    EXPECT_EQ(parse({"--version", "--help"}).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(parse({"--help", "--version"}).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::ShowVersion);
}

TEST(DesktopOptions, RejectsWithAOneLineReasonNamingTheOption) {
    // An empty value is refused like a missing one, two display modes exclude each other with the
    // second one named, and --help does not hide an unknown option after it.
    const struct {
        std::vector<std::string_view> args;
        std::string_view named;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--scene"}, "--scene"},
        {{"--scene", ""}, "--scene"},
        {{"--screenshot"}, "--screenshot"},
        {{"--pack"}, "--pack"},
        {{"--pack", ""}, "--pack"},
        {{"--renderer"}, "--renderer"},
        {{"Accueil"}, "Accueil"},
        {{"--windowed", "--fullscreen"}, "--fullscreen"},
        {{"--help", "--nope"}, "--nope"},
    };
    for (const auto& c : cases) {
        const auto result = parse(c.args);
        EXPECT_EQ(result.action, CommandLine::Action::Reject) << c.named;
        EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}
