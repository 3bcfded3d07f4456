// What a keyboard player hears of the location question's presses, on every
// sheet: a wrong press that leaves a try says so, and a lost question names
// the right places, in the words the scenes give their right zones.
#include "frontends/headless/simulator.hpp"
#include "pathology/pathology_sheet.hpp"
#include "engine/script.hpp"
#include "support/json_file.hpp"
#include "support/test_game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pediachir::testing {
namespace {

using nlohmann::json;

std::vector<std::string> sheet_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game_assets() / "pathologies"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

std::string place_text(const std::string& key) {
    return read_json(game_assets() / "texts" / "Lieux.json")[key];
}

class LocationWords : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        sheet_ = load_pathology_sheet(game_assets(), GetParam());
        ASSERT_TRUE(sheet_);
        Simulator::Options options;
        options.assets = game_assets();
        sim_ = std::make_unique<Simulator>(options, trace_);
        ASSERT_FALSE(sim_->start(sheet_->scene).has_value());
    }

    // What the lines made the game say, all of it in one text.
    std::string play(const std::string& script) {
        std::istringstream lines(script);
        sim_->play(parse_script(lines));
        std::string said;
        std::istringstream in(trace_.str().substr(read_));
        read_ = trace_.str().size();
        for (std::string line; std::getline(in, line);)
            if (const json e = json::parse(line); e["ev"] == "announce") said += std::string(e["text"]) + "\n";
        return said;
    }

    [[nodiscard]] std::string right_tag() const {
        return sheet_->diagram_location ? sheet_->diagram_location->right_zone_tag : "CestOuClickOk";
    }

    // Page Down until the crosshair stands where a press is wrong.
    void aim_at_a_wrong_place() {
        for (int i = 0; i < 30; ++i) {
            const auto hit = sim_->game().pick_at(*sim_->keyboard().crosshair());
            if (hit && hit->tag != right_tag()) return;
            play("key pagedown\n");
        }
        FAIL() << "no wrong place";
    }

    // The names of the right zones of the picture in view.
    std::vector<std::string> right_places_in_view() {
        std::vector<std::string> names;
        const Scene& scene = sim_->game().scene();
        scene.walk_shown([&](SceneObject& o) {
            if (o.tag == right_tag() && o.collider && !o.access.label.empty()) names.push_back(o.access.label);
        });
        return names;
    }

    std::shared_ptr<const PathologySheet> sheet_;
    std::ostringstream trace_;
    std::unique_ptr<Simulator> sim_;
    std::size_t read_{0};
};

TEST_P(LocationWords, AWrongPressThatLeavesATrySaysSoAndALostQuestionNamesTheRightPlaces) {
    play("wait 1\npress-object Button1\nwait 3\n");
    ASSERT_TRUE(sim_->keyboard().crosshair()) << "no picture to aim at";
    const std::vector<std::string> first_picture_places = right_places_in_view();
    aim_at_a_wrong_place();
    const std::string first = play("key Enter\nwait 1\n");
    EXPECT_NE(first.find(place_text("Lieux.EncoreUnEssai")), std::string::npos) << first;
    std::string after = play("key Enter\nwait 8\n");
    // A two-stage question shows its answer on its enlarged view, a one-stage one on the figure.
    std::vector<std::string> expected = right_places_in_view();
    if (expected.empty()) expected = first_picture_places;
    ASSERT_FALSE(expected.empty());
    for (const std::string& place : expected) EXPECT_NE(after.find(place), std::string::npos) << place << "\n" << after;
    EXPECT_EQ(after.find(place_text("Lieux.EncoreUnEssai")), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(Sheets, LocationWords, ::testing::ValuesIn(sheet_names()),
                         [](const auto& p) { return p.param; });

} // namespace
} // namespace pediachir::testing
