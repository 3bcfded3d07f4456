// Every text a screen shows, as the page mirrors it, played in the simulator
// on the game's own data: the summary sheets read from their drawings (every
// line, under its part's heading), the information panel, the home screen's
// heading and hint, the diagram's labels, the verdict line and the results as
// a list. What the drawings and texts files say is what is compared: a
// teacher may edit them.
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "support/json_file.hpp"
#include "support/right_plays.hpp"
#include "support/test_game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace pediachir::testing {
namespace {

using nlohmann::json;

// Each <text> of a drawing, its rows joined by a space, the warning marks "!" left out.
std::vector<std::string> drawing_lines(const std::filesystem::path& svg) {
    std::ifstream in(svg);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::vector<std::string> lines;
    const std::regex element("<text[^>]*>(.*?)</text>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
        std::string inner = std::regex_replace((*it)[1].str(), std::regex("</tspan>\\s*<tspan[^>]*>"), " ");
        inner = std::regex_replace(inner, std::regex("<[^>]+>"), "");
        for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            inner = std::regex_replace(inner, std::regex(entity), character);
        if (!inner.empty() && inner != "!") lines.push_back(inner);
    }
    return lines;
}

struct Screen {
    std::ostringstream trace;
    std::unique_ptr<Simulator> sim;

    Screen(const std::string& scene, std::initializer_list<std::pair<const char*, int>> stored = {{"Volume", 1}}) {
        Simulator::Options options;
        options.assets = game_assets();
        sim = std::make_unique<Simulator>(options, trace);
        for (const auto& [key, value] : stored) sim->preset(key, value);
        EXPECT_FALSE(sim->start(scene).has_value());
    }
    void play(const std::string& lines) {
        std::istringstream in(lines);
        sim->play(parse_script(in));
    }
    [[nodiscard]] json document() { return sim->describe_screen()["document"]; }
    // Every text of the document, blocks and items alike, in order.
    [[nodiscard]] std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const json& b : document()) {
            if (b.contains("text")) out.push_back(b["text"]);
            if (b.contains("items"))
                for (const json& item : b["items"]) out.push_back(item);
        }
        return out;
    }
    [[nodiscard]] bool says(const std::string& text) {
        for (const std::string& t : texts())
            if (t.find(text) != std::string::npos) return true;
        return false;
    }
    [[nodiscard]] std::vector<std::string> headings(int level) {
        std::vector<std::string> out;
        for (const json& b : document())
            if (b.value("heading", 0) == level) out.push_back(b["text"]);
        return out;
    }
};

class SummarySheetRead : public ::testing::TestWithParam<RightPlay> {};

// Each condition's sheet, opened from its post-it on the home screen.
TEST_P(SummarySheetRead, EveryLineOfTheDrawingIsThereUnderItsTitle) {
    const RightPlay& play = GetParam();
    Screen screen("Accueil", {{"Volume", 1}, {play.score_key.c_str(), 3}});
    screen.play("wait 0.5\npress-object " + play.score_key + "\nwait 0.5\n");
    const json sheet = read_json(game_assets() / "pathologies" / (play.pathologie + ".json"));
    const std::string drawing = sheet["accueil"]["résumé"].get<std::string>().substr(std::string("Résumer/").size());
    const auto lines = drawing_lines(std::filesystem::path(PEDIACHIR_SUMMARIES) / (drawing + ".svg"));
    ASSERT_GT(lines.size(), 12u) << drawing;
    for (const std::string& line : lines) EXPECT_TRUE(screen.says(line)) << drawing << " : « " << line << " » absent";
    EXPECT_EQ(screen.headings(1), std::vector<std::string>{sheet["accueil"]["titre"].get<std::string>()});
    // The parts head lists of their lines.
    const auto parts = screen.headings(3);
    EXPECT_GE(parts.size(), 4u);
    for (const std::string& part : parts) EXPECT_NE(std::find(lines.begin(), lines.end(), part), lines.end()) << part;
    // The home screen beneath is out of reach while the sheet is open.
    EXPECT_FALSE(screen.says(read_json(game_assets() / "texts/Accueil.json")["SousTitre"]));
}

INSTANTIATE_TEST_SUITE_P(Conditions, SummarySheetRead, ::testing::ValuesIn([] {
                             std::vector<RightPlay> on_home;
                             for (auto& p : right_plays(game_assets(), {PEDIACHIR_SCRIPTS}))
                                 if (p.on_home_screen) on_home.push_back(p);
                             return on_home;
                         }()),
                         [](const auto& info) { return info.param.pathologie; });

TEST(ScreenDocument, TheSheetClosingTheQuizIsReadWithTheHomeButtonAsItsOnlyControl) {
    Screen screen("AppendicectomieAccueil");
    std::ifstream in(std::filesystem::path(PEDIACHIR_SCRIPTS) / "appendicectomie_juste.txt");
    std::vector<ScriptLine> lines = parse_script(in);
    // Up to the summary's 5 s: the sheet is open.
    while (!lines.empty() && !(lines.back().kind == ScriptLine::Kind::Dump)) lines.pop_back();
    screen.sim->play(std::move(lines));
    const auto drawn = drawing_lines(std::filesystem::path(PEDIACHIR_SUMMARIES) / "Appendicite-Résumer.svg");
    for (const std::string& line : drawn) EXPECT_TRUE(screen.says(line)) << line;
    EXPECT_FALSE(screen.says("C'est où\u00a0?, réussie")) << "the results column is hidden under the sheet";
}

TEST(ScreenDocument, TheInformationPanelHasItsHeadingsAndTheWarningAboutTheKeyI) {
    const json info = read_json(game_assets() / "texts/Information.json");
    Screen screen("Accueil");
    screen.play("wait 0.5\npress-object InformationAnim\nwait 0.5\n");
    EXPECT_EQ(screen.headings(1), std::vector<std::string>{info["TitreInformation"].get<std::string>()});
    EXPECT_EQ(screen.headings(2), (std::vector<std::string>{info["TitreJeu"], info["TitreCommentJouer"]}));
    std::istringstream lines(info["CommentJouer"].get<std::string>());
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(screen.says(line)) << line;
    EXPECT_TRUE(screen.says("«\u202fi\u202f»"));
    // The panel's own texts only: the home screen beneath is covered.
    EXPECT_FALSE(screen.says(read_json(game_assets() / "texts/Accueil.json")["SousTitre"]));
}

TEST(ScreenDocument, TheHomeScreenHasItsHeadingAndThePostItHintWhileItIsShown) {
    const json home = read_json(game_assets() / "texts/Accueil.json");
    Screen screen("Accueil", {{"Volume", 1}, {"HernieInguinaleScore", 2}});
    screen.play("wait 0.5\n");
    EXPECT_EQ(screen.headings(1), std::vector<std::string>{home["Titre"].get<std::string>()});
    EXPECT_TRUE(screen.says(home["SousTitre"]));
    EXPECT_TRUE(screen.says("post-it"));
    // Its 6 s over, the hint has gone from the screen and from the page.
    screen.play("wait 6\n");
    EXPECT_FALSE(screen.says("post-it"));
    // The condition buttons are controls, not texts.
    EXPECT_FALSE(screen.says(read_json(game_assets() / "pathologies/HernieInguinale.json")["accueil"]["libellé"]));
}

TEST(ScreenDocument, TheDiagramSaysItsOrganLabels) {
    const json labels = read_json(game_assets() / "texts/Appendicite.json");
    Screen screen("AppendicectomieoldAccueil");
    // The figure turns; the diagram comes two seconds later.
    screen.play("wait 1\npress-object Button1\nwait 2.5\n");
    for (const char* key : {"Schema.ColonTransverse", "Schema.ColonAscendant", "Schema.Caecum", "Schema.IntestinGrele",
                            "Schema.ColonDescendant", "Schema.ColonSigmoide"})
        EXPECT_TRUE(screen.says(labels[key])) << key;
}

TEST(ScreenDocument, TheResultsAreAListOfTheFinishedStepsAndTheVerdictLineIsRead) {
    const json access = read_json(game_assets() / "texts/Accessibilite.json");
    const json common = read_json(game_assets() / "texts/Commun.json");
    Screen screen("AppendicectomieAccueil");
    // Right location, then a wrong definition (no box ticked but the first shown).
    screen.play("wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\n"
                "press-object Button2\nwait 0.5\npress-object CaseAcocher1\npress-object BoutonValider\nwait 0.5\n");
    EXPECT_TRUE(screen.says("Voici ce qu'il fallait répondre")) << screen.document().dump();
    screen.play("wait 5\n");
    json results;
    for (const json& b : screen.document())
        if (b.contains("items") && b["list"] == common["Resultats"]) results = b["items"];
    const std::string step1 = common["Button1"], step2 = common["Button2"];
    EXPECT_EQ(results, json::array({step1 + ", " + access["Clavier.Reussie"].get<std::string>(),
                                    step2 + ", " + access["Clavier.Manquee"].get<std::string>()}));
    // The finished steps are no controls any more: the list is where they are said.
    const json described = screen.sim->describe_screen();
    for (const json& c : described["controls"]) EXPECT_NE(c["name"], step1);
}

TEST(ScreenDocument, TheMuteSwitchSaysWhetherTheSoundIsOnAndTheDiagramsControlItsCondition) {
    const json access = read_json(game_assets() / "texts/Accessibilite.json");
    Screen screen("Accueil");
    screen.play("wait 0.5\n");
    auto control = [&](const std::string& name) {
        const json described = screen.sim->describe_screen();
        for (const json& c : described["controls"])
            if (c["name"].get<std::string>().find(name) != std::string::npos) return c;
        return json();
    };
    EXPECT_EQ(control(access["Clavier.Son"])["state"], access["Clavier.SonActif"]);
    screen.play("press-object LogoSon\nwait 0.1\n");
    EXPECT_EQ(control(access["Clavier.Son"])["state"], access["Clavier.SonCoupe"]);
    const json sheet = read_json(game_assets() / "pathologies/Appendicite.json");
    const json of = read_json(game_assets() / "pathologies/Appendicectomie.json");
    EXPECT_EQ(control(sheet["accueil"]["libellé"])["name"],
              of["accueil"]["libellé"].get<std::string>() + "\u00a0: " + sheet["accueil"]["libellé"].get<std::string>());
}

} // namespace
} // namespace pediachir::testing
