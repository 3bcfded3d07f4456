// What a learner playing by keys hears, in order, on the game's own data:
// a verdict first, then its explanation, then nothing else (no focus moving
// to a tool of the screen's edges); five seconds later the next step is said
// to be usable and takes the focus; a question that opens gives the focus to
// its first box. The words are those of the texts files and sheets.
#include "frontends/headless/simulator.hpp"
#include "engine/keyboard_play.hpp"
#include "engine/script.hpp"
#include "support/json_file.hpp"
#include "support/test_game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace pediachir::testing {
namespace {

using nlohmann::json;

struct KeysPlayer {
    std::ostringstream trace;
    std::unique_ptr<Simulator> sim;
    std::size_t read_up_to{0};

    explicit KeysPlayer(const std::string& scene) {
        Simulator::Options options;
        options.assets = game_assets();
        sim = std::make_unique<Simulator>(options, trace);
        sim->preset("Volume", 1);
        EXPECT_FALSE(sim->start(scene).has_value());
    }
    void play(const std::string& lines) {
        std::istringstream in(lines);
        sim->play(parse_script(in));
    }
    void tab_to(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            const SceneObject* o = sim->game().scene().get(sim->keyboard().focused());
            if (o && o->name == name && sim->keyboard().ring_shown()) return;
            play("key Tab\n");
        }
        ADD_FAILURE() << name << " never gets the focus";
    }
    // Arrows from the crosshair to where a press reaches the object.
    void aim_at(const std::string& name) {
        const SceneObject* o = sim->game().scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto from = sim->keyboard().crosshair();
        const auto to = press_point(sim->game(), *o);
        ASSERT_TRUE(from && to) << name;
        std::string keys;
        const int dx = static_cast<int>(std::lround((to->x - from->x) / KeyboardPlay::crosshair_step));
        const int dy = static_cast<int>(std::lround((to->y - from->y) / KeyboardPlay::crosshair_step));
        for (int i = 0; i < std::abs(dx); ++i) keys += dx > 0 ? "key Right\n" : "key Left\n";
        for (int i = 0; i < std::abs(dy); ++i) keys += dy > 0 ? "key Up\n" : "key Down\n";
        play(keys);
    }
    // The announce and focus events since the last call.
    std::vector<json> news() {
        std::vector<json> out;
        const std::string all = trace.str();
        std::istringstream lines(all.substr(read_up_to));
        read_up_to = all.size();
        for (std::string line; std::getline(lines, line);) {
            json e = json::parse(line);
            if (e["ev"] == "announce" || e["ev"] == "focus") out.push_back(std::move(e));
        }
        return out;
    }
};

std::vector<std::string> said(const std::vector<json>& events) {
    std::vector<std::string> out;
    for (const json& e : events)
        if (e["ev"] == "announce") out.push_back(e["text"]);
    return out;
}

TEST(SpokenOrder, AVerdictComesFirstThenItsExplanationThenTheNextStepWhenItCanBeUsed) {
    const json sheet = read_json(game_assets() / "pathologies/Appendicectomie.json");
    const json common = read_json(game_assets() / "texts/Commun.json");
    const json texts = read_json(game_assets() / "texts/Appendicectomie.json");
    const json access = read_json(game_assets() / "texts/Accessibilite.json");
    const std::string usable = access["Clavier.EtapeDisponible"];
    const std::string tools[] = {access["Clavier.Son"], access["Clavier.PleinEcran"], access["Clavier.Informations"]};

    KeysPlayer p("AppendicectomieAccueil");
    p.play("wait 1\n");
    p.tab_to("Button1");
    p.play("key Enter\nwait 1.5\n");
    p.aim_at("ZoneReponse");
    p.news();
    p.play("key Enter\nwait 0.1\n");
    // The location's verdict, then its explanation, and nothing after it.
    auto verdict = said(p.news());
    ASSERT_EQ(verdict.size(), 1u) << ::testing::PrintToString(verdict);
    EXPECT_TRUE(verdict[0].starts_with(common["Bravo"].get<std::string>())) << verdict[0];
    EXPECT_TRUE(verdict[0].ends_with(sheet["explication de localisation, bonne réponse"].get<std::string>())) << verdict[0];
    for (const std::string& tool : tools) EXPECT_EQ(verdict[0].find(tool), std::string::npos) << verdict[0];

    // Silence until the next step can be used, 5 s after the verdict; then it is said and takes the focus.
    p.play("wait 4.8\n");
    EXPECT_EQ(said(p.news()), std::vector<std::string>{});
    p.play("wait 0.3\n");
    const auto next = p.news();
    EXPECT_EQ(said(next), std::vector<std::string>{usable + "\u00a0: " + common["Button2"].get<std::string>()});
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front()["ev"], "focus");
    EXPECT_EQ(next.front()["name"], "Button2");

    // One more Enter opens the question, whose first box takes the focus (never the home button).
    p.play("key Enter\nwait 0.5\n");
    const auto opened = p.news();
    std::string focused;
    for (const json& e : opened)
        if (e["ev"] == "focus") focused = e["name"].is_string() ? e["name"].get<std::string>() : "";
    EXPECT_TRUE(focused.starts_with("CaseAcocher")) << focused;
    ASSERT_FALSE(said(opened).empty());
    EXPECT_TRUE(said(opened).back().starts_with(texts["CestQuoi.Titre"].get<std::string>())) << said(opened).back();

    // A box ticked, then Validate by keys: a wrong answer's verdict, its explanation, what each box should have been.
    p.play("key Space\nwait 0.1\n");
    p.tab_to("BoutonValider");
    p.news();
    p.play("key Enter\nwait 0.1\n");
    verdict = said(p.news());
    ASSERT_EQ(verdict.size(), 1u) << ::testing::PrintToString(verdict);
    const std::string answer = verdict[0];
    const std::string& verdict_word = answer.starts_with(common["Bravo"].get<std::string>()) ? common["Bravo"] : common["Perdu"];
    EXPECT_TRUE(answer.starts_with(verdict_word)) << answer;
    EXPECT_EQ(answer.find(texts["CestQuoi.Reponse"].get<std::string>()), verdict_word.size() + 1) << answer;
    for (const std::string& tool : tools) EXPECT_EQ(answer.find(tool), std::string::npos) << answer;
    p.play("wait 5.1\n");
    const auto third = p.news();
    EXPECT_EQ(said(third), std::vector<std::string>{usable + "\u00a0: " + common["Button3"].get<std::string>()});
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third.front()["name"], "Button3");
}

TEST(SpokenOrder, TheMuteSwitchSaysTheSoundsStateWhenPressed) {
    const json access = read_json(game_assets() / "texts/Accessibilite.json");
    KeysPlayer p("Accueil");
    p.play("wait 0.5\n");
    p.tab_to("LogoSon");
    EXPECT_EQ(said(p.news()).back(), access["Clavier.Son"].get<std::string>() + ", " + access["Clavier.SonActif"].get<std::string>());
    p.play("key Enter\nwait 0.1\n");
    EXPECT_EQ(said(p.news()), std::vector<std::string>{access["Clavier.SonCoupe"]});
    EXPECT_EQ(p.sim->settings().get("Volume"), 0);
}

TEST(SpokenOrder, ASheetThatOpensIsSaidTakesTheFocusAndGivesItBackWhenItCloses) {
    const json access = read_json(game_assets() / "texts/Accessibilite.json");
    const json sheet = read_json(game_assets() / "pathologies/HernieInguinale.json");
    KeysPlayer p("Accueil");
    p.sim->preset("HernieInguinaleScore", 2);
    p.play("wait 0.5\n");
    ASSERT_FALSE(p.sim->start("Accueil").has_value());
    p.play("wait 0.5\n");
    p.tab_to("HernieInguinaleScore");
    p.news();
    p.play("key Enter\nwait 0.2\n");
    const auto opened = p.news();
    ASSERT_FALSE(said(opened).empty());
    EXPECT_EQ(said(opened)[0].rfind(access["Clavier.FicheOuverte"].get<std::string>() + ". " +
                                    sheet["accueil"]["titre"].get<std::string>(), 0), 0u) << said(opened)[0];
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front()["name"], "BoutonRetour");
    p.play("key Escape\nwait 0.2\n");
    const auto closed = p.news();
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.front()["name"], "HernieInguinaleScore");
}

} // namespace
} // namespace pediachir::testing
