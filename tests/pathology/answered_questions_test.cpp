// Each question a learner answers reaches the platform once, with what was
// pressed or ticked, its result and the time taken, in the simulator's trace.
#include "pathology/pathology_sheet.hpp"
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "support/json_file.hpp"
#include "support/right_plays.hpp"
#include "support/test_game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace pediachir::testing {
namespace {

using nlohmann::json;

constexpr double frame = 1.0 / 60.0;

std::vector<json> trace_of(const std::string& scene, const std::string& script) {
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = game_assets();
    Simulator sim(options, trace);
    sim.preset("Volume", 1);
    EXPECT_FALSE(sim.start(scene).has_value());
    std::istringstream lines(script);
    sim.play(parse_script(lines));
    std::vector<json> events;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    return events;
}

std::vector<json> answers_in(const std::vector<json>& events) {
    std::vector<json> answers;
    for (const json& e : events)
        if (e["ev"] == "answer") answers.push_back(e);
    return answers;
}

std::string read_script(const std::filesystem::path& file) {
    std::ifstream in(file.is_absolute() ? file : std::filesystem::path(PEDIACHIR_SCRIPTS) / file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The boxes a script leaves ticked when it validates each check-box question, "2,3,4".
std::vector<std::string> ticked_at_each_validation(const std::string& script) {
    static const std::regex box("^press-object CaseAcocher([1-7])$");
    std::vector<std::string> responses;
    std::array<bool, 7> ticked{};
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, box)) {
            const int n = std::stoi(m[1]);
            ticked[n - 1] = !ticked[n - 1];
        } else if (line == "press-object BoutonValider") {
            std::string digits;
            for (int n = 1; n <= 7; ++n)
                if (ticked[n - 1]) digits += (digits.empty() ? "" : ",") + std::to_string(n);
            responses.push_back(digits);
            ticked = {};
        }
    }
    return responses;
}

// The rows, column by column from the top, where the boxes of "2,3,4" sit in a question shown
// in `order` ("a,b,d"): what the learner saw, in SCORM's choice letters.
std::string rows_of(const std::string& digits, const std::vector<int>& order) {
    std::vector<std::string> letters;
    std::istringstream in(digits);
    for (std::string digit; std::getline(in, digit, ',');) {
        const auto at = std::find(order.begin(), order.end(), std::stoi(digit));
        EXPECT_NE(at, order.end()) << "case " << digit << " cochée mais pas affichée";
        letters.push_back(std::string(1, static_cast<char>('a' + (at - order.begin()))));
    }
    std::sort(letters.begin(), letters.end());
    std::string joined;
    for (const std::string& l : letters) joined += (joined.empty() ? "" : ",") + l;
    return joined;
}

json accessibility_texts() { return read_json(game_assets() / "texts" / "Accessibilite.json"); }

// Every place a keyboard player can hear on a figure, from the texts of the places.
std::set<std::string> region_words() {
    std::set<std::string> words;
    const json texts = read_json(game_assets() / "texts" / "Lieux.json");
    for (const auto& text : texts.items()) words.insert(text.value().get<std::string>());
    return words;
}

class RightPlayAnswers : public ::testing::TestWithParam<RightPlay> {};

TEST_P(RightPlayAnswers, FourRightAnswersInOrderWithTheTickedBoxesAndTheTimeTaken) {
    const std::string script = read_script(GetParam().script);
    // A dump just before each validation says where the boxes stand, as this opening drew them.
    std::string dumped;
    std::istringstream script_lines(script);
    for (std::string line; std::getline(script_lines, line);)
        dumped += (line == "press-object BoutonValider" ? "dump\n" : "") + line + "\n";
    const auto events = trace_of(GetParam().scene, dumped);
    const auto answers = answers_in(events);
    // Each validated question's boxes column by column from the left, each from the top row.
    std::vector<std::vector<int>> drawn;
    for (const json& e : events) {
        if (e["ev"] != "dump") continue;
        std::vector<std::tuple<float, float, int>> rows;
        for (const json& o : e["objects"]) {
            const std::string name = o["name"];
            if (name.rfind("CaseAcocher", 0) == 0 && name.size() == 12 && o["shown"] == true)
                rows.emplace_back(o["x"].get<float>(), -o["y"].get<float>(), name[11] - '0');
        }
        std::sort(rows.begin(), rows.end());
        std::vector<int> order;
        for (const auto& row : rows) order.push_back(std::get<2>(row));
        drawn.push_back(order);
    }
    ASSERT_GE(drawn.size(), 3u);  // ours come first; a script may dump at its end
    ASSERT_EQ(answers.size(), 4u);
    const char* questions[] = {"CestOu", "CestQuoi", "QuelsSignes", "QuelleSurveillance"};
    const auto ticked = ticked_at_each_validation(script);
    ASSERT_EQ(ticked.size(), 3u);
    for (std::size_t i = 0; i < 4; ++i) {
        const json& a = answers[i];
        EXPECT_EQ(a["condition"], GetParam().pathologie);
        EXPECT_EQ(a["question"], questions[i]);
        EXPECT_EQ(a["form"], i == 0 ? "location" : "choice");
        EXPECT_EQ(a["result"], "correct");
        if (i > 0) {
            EXPECT_EQ(a["response"], ticked[i - 1]) << questions[i];
            // The rows as shown, which a right play's ticks make the key's rows.
            EXPECT_EQ(a["ticked_rows"], rows_of(ticked[i - 1], drawn[i - 1])) << questions[i];
            EXPECT_EQ(a["right_rows"], a["ticked_rows"]) << questions[i];
            EXPECT_FALSE(a.contains("places")) << questions[i];
        }
    }
    // The places pressed are said in the figure's own words, one per zone pressed.
    const std::set<std::string> words = region_words();
    const std::string outside = accessibility_texts()["Clavier.HorsSilhouette"];
    ASSERT_TRUE(answers[0]["places"].is_array());
    EXPECT_FALSE(answers[0].contains("ticked_rows"));
    for (const json& place : answers[0]["places"])
        EXPECT_TRUE(words.count(place.get<std::string>()) && place != outside) << place;
    // The location response names the right zones the script pressed, in order.
    std::string pressed;
    static const std::regex zone("^press-object (Zone\\w+)$");
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line) && line != "press-object Button2";) {
        std::smatch m;
        if (std::regex_match(line, m, zone)) pressed += (pressed.empty() ? "" : ",") + m[1].str();
    }
    EXPECT_EQ(answers[0]["response"], pressed);
    EXPECT_EQ(answers[0]["places"].size(), static_cast<std::size_t>(std::count(pressed.begin(), pressed.end(), ',') + 1));

    // From the press that opened the question to the press that answered it.
    double opened = -1, last_press = -1;
    std::size_t seen = 0;
    for (const json& e : events) {
        if (e["ev"] == "cmd") {
            const std::string line = e["line"];
            if (std::regex_match(line, std::regex("press-object Button[1-4]"))) opened = e["t"];
            if (line.starts_with("press-object")) last_press = e["t"];
        } else if (e["ev"] == "answer") {
            EXPECT_NEAR(e["latency"].get<double>(), last_press - opened, 1.5 * frame) << questions[seen];
            ++seen;
        }
    }
}

// Each condition of the home screen, as its sheet and its right play give it.
std::vector<RightPlay> home_screen_plays() {
    std::vector<RightPlay> plays;
    for (RightPlay& p : right_plays(game_assets(), {PEDIACHIR_SCRIPTS}))
        if (p.on_home_screen) plays.push_back(std::move(p));
    return plays;
}

INSTANTIATE_TEST_SUITE_P(Conditions, RightPlayAnswers, ::testing::ValuesIn(home_screen_plays()),
                         [](const auto& p) { return p.param.pathologie; });

// A location question missed, in one stage or in either stage of the two
// forms, is one wrong answer naming every zone pressed.
struct MissedLocation {
    const char* name;
    const char* scene;
    const char* presses;
    const char* response;
};

TEST(MissedLocation, IsOneWrongAnswerWithTheZonesPressed) {
    const MissedLocation cases[] = {
        {"one stage", "AppendicectomieAccueil", "press-object ZoneCorps\nwait 0.5\npress-object ZoneCorps\n",
         "ZoneCorps,ZoneCorps"},
        {"open mouth, first stage", "AmygdalectomieAccueil", "press-object ZoneCorps\nwait 0.5\npress-object ZoneCorps\n",
         "ZoneCorps,ZoneCorps"},
        {"open mouth, enlarged view", "AmygdalectomieAccueil",
         "press-object ZoneGorge\nwait 5.6\npress-object ZoneBouche\nwait 0.5\npress-object ZoneBouche\n",
         "ZoneGorge,ZoneBouche,ZoneBouche"},
        {"figure zoom, first stage", "AdenoidectomieAccueil", "press-object ZoneCorps\nwait 0.5\npress-object ZoneCorps\n",
         "ZoneCorps,ZoneCorps"},
        {"figure zoom, enlarged view", "AdenoidectomieAccueil",
         "press-object ZoneNez\nwait 4.3\npress-object ZoneTete\nwait 0.5\npress-object ZoneTete\n",
         "ZoneNez,ZoneTete,ZoneTete"},
    };
    for (const auto& c : cases) {
        const auto answers = answers_in(
            trace_of(c.scene, std::string("wait 1\npress-object Button1\nwait 1.5\n") + c.presses + "wait 15\n"));
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0]["question"], "CestOu") << c.name;
        EXPECT_EQ(answers[0]["form"], "location") << c.name;
        EXPECT_EQ(answers[0]["response"], c.response) << c.name;
        EXPECT_EQ(answers[0]["result"], "wrong") << c.name;
        EXPECT_EQ(answers[0]["places"].size(), static_cast<std::size_t>(std::ranges::count(std::string(c.response), ',') + 1))
            << c.name;
    }
}

// A place is named by the place of the figure under the press, not by the
// object pressed: the appendicitis answer's zone is a place of its own.
TEST(LocationPlaces, AreTheRegionsWhereThePressesLanded) {
    const json texts = read_json(game_assets() / "texts" / "Lieux.json");
    const auto answers = answers_in(trace_of("AppendicectomieAccueil",
        "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 7\n"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["places"], json::array({texts["Lieux.FosseIliaqueDroite"]}));
}

TEST(CheckBoxAnswer, ItsResultIsTheSheetsJudgementOfTheTickedBoxes) {
    const auto sheet = load_pathology_sheet(game_assets(), "Appendicectomie");
    const auto answers = answers_in(trace_of("AppendicectomieAccueil",
        "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\npress-object Button2\nwait 0.5\n"
        "press-object CaseAcocher1\npress-object CaseAcocher3\npress-object CaseAcocher2\npress-object CaseAcocher3\n"
        "press-object BoutonValider\nwait 1\n"));
    ASSERT_EQ(answers.size(), 2u);
    BoxStates ticked{};
    ticked[0] = ticked[1] = true;
    EXPECT_EQ(answers[1]["question"], "CestQuoi");
    EXPECT_EQ(answers[1]["response"], "1,2");
    EXPECT_EQ(answers[1]["result"], answer_is_right(sheet->definition_key, ticked) ? "correct" : "wrong");
}

} // namespace
} // namespace pediachir::testing
