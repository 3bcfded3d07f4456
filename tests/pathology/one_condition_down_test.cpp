// A teacher's slip in one sheet takes down that condition only: the home
// screen comes up with its button disabled and says so in one line, the log
// names the file, the entry and the line, and every other condition plays
// right to its stored 4.
#include "frontends/headless/simulator.hpp"
#include "engine/script.hpp"
#include "support/assets_copy.hpp"
#include "support/right_plays.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace pediachir::testing {
namespace {

struct Slip {
    const char* name;
    const char* sheet;  // the condition it breaks
    // Makes the slip; returns a part of the log line that must follow the file's name.
    std::function<std::string(const AssetsCopy&)> make;
};

void PrintTo(const Slip& s, std::ostream* out) { *out << s.name; }

class OneConditionDown : public ::testing::TestWithParam<Slip> {
protected:
    void SetUp() override { logged_ = GetParam().make(assets_); }

    std::unique_ptr<Simulator> home(std::ostringstream& trace) const {
        Simulator::Options options;
        options.assets = assets_.root();
        auto sim = std::make_unique<Simulator>(options, trace);
        sim->preset("Volume", 1);
        if (auto error = sim->start("Accueil")) ADD_FAILURE() << *error;
        return sim;
    }

    static void play(Simulator& sim, const std::string& text) {
        std::istringstream in(text);
        sim.play(parse_script(in));
    }

    AssetsCopy assets_{std::string("broken-") + GetParam().name};
    std::string logged_;
};

TEST_P(OneConditionDown, TheHomeScreenComesUpWithItsButtonDisabledAndSaysWhy) {
    std::ostringstream trace;
    auto sim = home(trace);
    ASSERT_TRUE(sim);
    play(*sim, "wait 0.5\n");
    const Scene& scene = sim->game().scene();
    const std::string broken = std::string(GetParam().sheet);
    int buttons = 0;
    for (const RightPlay& other : right_plays(game_assets(), {PEDIACHIR_SCRIPTS})) {
        if (!other.on_home_screen) continue;
        ++buttons;
        // The button keeps its place and name; only the broken one is disabled.
        const std::string name = "Button" + std::to_string(buttons);
        const SceneObject* button = scene.find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->button);
        EXPECT_EQ(button->button->interactable, other.pathologie != broken) << name;
    }
    EXPECT_EQ(buttons, 7);
    const SceneObject* subtitle = scene.find("SousTitre");
    ASSERT_TRUE(subtitle && subtitle->text);
    // The home scene's words for one broken sheet, then its button's label.
    std::ifstream texts(assets_.root() / "texts/Accueil.json");
    const std::string lead = nlohmann::json::parse(texts).at("SousTitre.FicheEnErreur").get<std::string>();
    EXPECT_EQ(subtitle->text->text.rfind(lead + " ", 0), 0u) << subtitle->text->text;
    EXPECT_GT(subtitle->text->text.size(), lead.size() + 1) << subtitle->text->text;

    const std::string logged = "Fiche en erreur : assets/pathologies/" + broken + ".json : " + logged_;
    std::size_t found = 0;
    for (auto at = trace.str().find(logged); at != std::string::npos; at = trace.str().find(logged, at + 1)) ++found;
    EXPECT_EQ(found, 1u) << trace.str().substr(0, 2000);
}

TEST_P(OneConditionDown, EveryOtherConditionPlaysRightFromTheHomeScreen) {
    int played = 0;
    for (const RightPlay& other : right_plays(assets_.root(), {PEDIACHIR_SCRIPTS})) {
        std::ostringstream trace;
        auto sim = home(trace);
        ASSERT_TRUE(sim);
        play(*sim, "wait 1\npress-object " + other.home_button + "\nwait 1\n");
        ASSERT_EQ(sim->game().scene().name, other.scene) << trace.str().substr(0, 2000);
        std::ifstream in(other.script);
        ASSERT_TRUE(in) << other.scene;
        std::stringstream script;
        script << in.rdbuf();
        play(*sim, script.str());
        EXPECT_EQ(sim->settings().get(other.score_key), 4) << other.scene;
        ++played;
    }
    EXPECT_EQ(played, 7) << "the eight sheets but the broken one";
}

// A shared panel that does not read takes down the scenes that include it:
// the home screen still comes up, and a press on a condition says why in the
// log and leaves the learner on the home screen.
TEST(OneSharedPartDown, TheHomeScreenStillComesUp) {
    AssetsCopy assets("broken-part");
    assets.edit_text("scenes/common/Reponses.json", "{", "{,");
    std::ostringstream trace;
    Simulator::Options options;
    options.assets = assets.root();
    Simulator sim(options, trace);
    ASSERT_FALSE(sim.start("Accueil").has_value());
    std::istringstream script("wait 1\npress-object Button1\nwait 1\n");
    sim.play(parse_script(script));
    EXPECT_EQ(sim.game().scene().name, "Accueil");
    EXPECT_NE(trace.str().find("non chargée : assets/scenes/common/Reponses.json"), std::string::npos) << trace.str().substr(0, 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Slips, OneConditionDown,
    ::testing::Values(
        Slip{"AccentOublie", "Appendicectomie",
             [](const AssetsCopy& a) {
                 a.edit_json("pathologies/Appendicectomie.json", [](nlohmann::json& j) { j["clé QuelsSignes"][1] = "coche"; });
                 return std::string("« clé QuelsSignes » : case 2");
             }},
        Slip{"ChampMalOrthographie", "HernieInguinale",
             [](const AssetsCopy& a) {
                 a.edit_text("pathologies/HernieInguinale.json", "\"consigne de localisation\"", "\"consigne de localistion\"");
                 return std::string("« consigne de localisation » : valeur manquante");
             }},
        Slip{"VirguleManquante", "Amygdalectomie",
             [](const AssetsCopy& a) {
                 a.edit_text("pathologies/Amygdalectomie.json", "\"NbEssaieMax\": 2,", "\"NbEssaieMax\": 2");
                 // Said at the line after, where reading stops, and naming the line the comma belongs to.
                 const int line = a.line_of("pathologies/Amygdalectomie.json", "\"NbEssaieMax\"");
                 return "ligne " + std::to_string(line + 1) + " : virgule manquante après la valeur de la ligne " + std::to_string(line);
             }}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace pediachir::testing
