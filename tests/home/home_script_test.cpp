// scripts/home_appendicite.txt in the simulator: home, the appendicitis quiz
// answered right, back home to the post-it for 4 and its summary.
#include "home/home_conditions.hpp"
#include "support/test_game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Keeps the dump events in the order the trace holds them, so an index into the result is the rank
// of a dump in the script; a line that is not JSON throws and fails the test.
std::vector<json> dumps_of(const fs::path& trace) {
    std::vector<json> dumps;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        json event = json::parse(line);
        if (event["ev"] == "dump") dumps.push_back(std::move(event));
    }
    return dumps;
}

// Gives the first match as a pointer into the dump, valid while that dump lives, or null when no
// object bears the name.
const json* object_named(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(HomeScript, AppendicitisRightEndsOnThePostItForFour) {
    // A random number in the trace's name keeps runs side by side from writing to one file.
    std::random_device seed;
    const fs::path trace = fs::temp_directory_path() / ("pediachir-home-" + std::to_string(seed()) + ".jsonl");
    // The single quotes hold each path together as one shell argument even when it contains
    // spaces.
    const std::string command = std::string("'") + PEDIACHIR_SIM + "' --scene Accueil --set Volume=1 --script '" +
                                PEDIACHIR_SCRIPTS + "/home_appendicite.txt' --trace '" + trace.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto dumps = dumps_of(trace);
    fs::remove(trace);
    // Fatal, because the three dumps are indexed below.
    ASSERT_EQ(dumps.size(), 3u);

    const json& home = dumps[0];
    EXPECT_EQ(home["scene"], "Accueil");
    EXPECT_EQ(home["settings"]["AppendicectomieScore"], 4);
    const json* post_it = object_named(home, "AppendicectomieScore");
    ASSERT_NE(post_it, nullptr);
    EXPECT_EQ((*post_it)["template"], "Score4");
    EXPECT_EQ((*post_it)["tag"], "Score");

    const json& summary = dumps[1];
    EXPECT_EQ((*object_named(summary, "CanvasResumer"))["shown"], true);
    EXPECT_EQ((*object_named(summary, "CanvasResumerImage"))["sprite"],
              pediachir::read_home_conditions(pediachir::testing::game_assets()).front().summary_picture);
    const json* beacon = object_named(summary, "Gyrophare");
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ((*beacon)["x"], 70);
    EXPECT_EQ((*beacon)["y"], 140);

    const json& back = dumps[2];
    EXPECT_EQ((*object_named(back, "CanvasResumer"))["shown"], false);
    // Closed, the summary takes its beacon with it.
    EXPECT_EQ(object_named(back, "Gyrophare"), nullptr);
}

} // namespace
