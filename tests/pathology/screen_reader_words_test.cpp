// What a screen reader says of a check box's state and of a crosshair that
// stands in no region of the figure comes from the texts files, where a
// teacher corrects it: words edited there are the words heard and recorded.
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "support/assets_copy.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace pediachir::testing {
namespace {

using nlohmann::json;

class ScreenReaderWords : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.edit_json("texts/Accessibilite.json", [](json& texts) {
            texts["Clavier.Coche"] = "case pleine";
            texts["Clavier.NonCoche"] = "case vide";
            texts["Clavier.HorsSilhouette"] = "à côté de l'enfant";
        });
    }

    // The trace of a play of the appendicitis scene on the edited copy.
    std::vector<json> play(const std::string& script) {
        std::ostringstream trace;
        Simulator::Options options;
        options.assets = assets_.root();
        Simulator sim(options, trace);
        sim.preset("Volume", 1);
        EXPECT_FALSE(sim.start("AppendicectomieAccueil").has_value());
        std::istringstream lines(script);
        sim.play(parse_script(lines));
        std::vector<json> events;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
        return events;
    }

    static std::vector<std::string> said(const std::vector<json>& events) {
        std::vector<std::string> texts;
        for (const json& e : events)
            if (e["ev"] == "announce") texts.push_back(e["text"]);
        return texts;
    }

    AssetsCopy assets_{"screen-reader-words"};
};

TEST_F(ScreenReaderWords, ACheckBoxToggledIsSaidWithTheStatesOfTheTextsFile) {
    const auto texts = said(play("wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\n"
                                 "press-object Button2\nwait 0.5\n"
                                 "press-object CaseAcocher2\nwait 0.1\npress-object CaseAcocher2\nwait 0.1\n"));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(texts[texts.size() - 2].ends_with(", case pleine")) << texts[texts.size() - 2];
    EXPECT_TRUE(texts.back().ends_with(", case vide")) << texts.back();
}

// The crosshair moved left, then down, off the figure's regions (beside the
// legs, below the arm), where two presses by Enter miss the answer.
TEST_F(ScreenReaderWords, ACrosshairOutsideEveryRegionIsSaidAndRecordedInTheWordsOfTheTextsFile) {
    const auto events = play("wait 1\npress-object Button1\nwait 1.5\n"
                             "key Shift+Left\nkey Shift+Left\nkey Shift+Left\nkey Shift+Left\nkey Shift+Down\nwait 0.1\n"
                             "key Enter\nwait 3\nkey Enter\nwait 6\n");
    const auto texts = said(events);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "à côté de l'enfant"), texts.end());
    for (const std::string& text : texts) EXPECT_EQ(text.find("hors de la silhouette"), std::string::npos) << text;
    const auto answer = std::find_if(events.begin(), events.end(), [](const json& e) { return e["ev"] == "answer"; });
    ASSERT_NE(answer, events.end());
    EXPECT_EQ((*answer)["places"], json::array({"à côté de l'enfant", "à côté de l'enfant"}));
}

} // namespace
} // namespace pediachir::testing
