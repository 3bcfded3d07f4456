// Good packs played: one changes a box text, one adds a condition (the
// fixture condition under another name and controller class). The game reads
// them as its own files: the box shows the new text, the new condition has
// its home button, plays to 4 and keeps its score under its own key.
#include "frontends/headless/simulator.hpp"
#include "packs/pack_intake.hpp"
#include "sample_packs.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace pediachir::testing {
namespace {

namespace fs = std::filesystem;

// A short name for the condition's name, from which the tests build its sheet's file name and its
// score key.
constexpr const char* added = added_condition_name;

// Can be called several times on one started simulator: each call carries on from the state the
// last one left.
void play(Simulator& sim, const std::string& text) {
    std::istringstream in(text);
    sim.play(parse_script(in));
}

// Collects the text of the objects in the current scene and skips those without one. The strings
// are copied, so the list stays valid after the scene changes.
std::vector<std::string> texts_shown(Simulator& sim) {
    std::vector<std::string> texts;
    sim.game().scene().walk([&](SceneObject& o) {
        if (o.text) texts.push_back(o.text->text);
    });
    return texts;
}

class PackPlay : public ::testing::Test {
protected:
    // Packs the items, writes the zip and takes it over the game's own data. The refusal check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value. A test therefore
    // goes on after a refusal, and must assert the overlay itself before using it.
    PackIntake take(const std::vector<ZipItem>& items) {
        const std::string file = folder_.write("pack.zip", make_zip(items));
        PackIntake intake = take_packs({game_assets(), std::nullopt, std::nullopt}, {file});
        EXPECT_TRUE(intake.refused.empty()) << ::testing::PrintToString(intake.lines);
        return intake;
    }
    // A member, so it outlives the intakes that the test bodies hold as locals.
    PackFolder folder_;
};

TEST_F(PackPlay, ABoxTextChangedByAPackIsTheOneTheQuestionShows) {
    const nlohmann::json texts = nlohmann::json::parse(game_file("texts/Appendicectomie.json"));
    // Read from the game's file, so the check that the old text is gone follows the game when its
    // wording changes.
    const std::string before = texts.at("QuelsSignes.4");
    nlohmann::json changed = texts;
    changed["QuelsSignes.4"] = "Des nausées, parfois des vomissements";
    // The pack carries the whole text file with one key changed, because a pack's file replaces
    // the game's file of that path.
    const PackIntake intake = take({manifest_item(), {"assets/texts/Appendicectomie.json", changed.dump(1)}});
    ASSERT_TRUE(intake.overlay);

    std::ostringstream trace;
    Simulator::Options options;
    // From here the simulator reads the overlay's folder. The intake must stay alive as long as
    // the simulator, since the overlay is removed with it.
    options.assets = intake.assets(game_assets());
    Simulator sim(options, trace);
    // start returns an optional that is empty on success.
    ASSERT_FALSE(sim.start("AppendicectomieAccueil").has_value());
    const auto shown = texts_shown(sim);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Des nausées, parfois des vomissements"), shown.end());
    // Finding the new text is not enough: the old one must also be absent from the scene.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), before), shown.end());
}

TEST_F(PackPlay, AConditionAddedByAPackHasItsButtonPlaysToFourAndKeepsItsScore) {
    const PackIntake intake = take(added_condition());
    ASSERT_TRUE(intake.overlay);
    // The sheet is read back from the overlay, so the button, label and scene expected below come
    // from the pack's data and are not repeated here.
    const nlohmann::json sheet = nlohmann::json::parse(file_text(intake.overlay->assets() / "pathologies" / (std::string(added) + ".json")));
    const std::string button = sheet.at("accueil").at("bouton");

    std::ostringstream trace;
    Simulator::Options options;
    options.assets = intake.assets(game_assets());
    Simulator sim(options, trace);
    sim.preset("Volume", 1);
    ASSERT_FALSE(sim.start("Accueil").has_value());
    play(sim, "wait 1\n");
    const SceneObject* home_button = sim.game().scene().find(button);
    // Object, text and button may each be missing, so all three are checked before they are read.
    ASSERT_TRUE(home_button && home_button->text && home_button->button);
    EXPECT_EQ(home_button->text->text, sheet.at("accueil").at("libellé").get<std::string>());
    EXPECT_TRUE(home_button->button->interactable);

    play(sim, "press-object " + button + "\nwait 1\n");
    // Asserted before the script is played, which would otherwise press objects in the wrong
    // scene.
    ASSERT_EQ(sim.game().scene().name, sheet.at("scène").get<std::string>()) << trace.str().substr(0, 3000);
    play(sim, added_condition_script());
    EXPECT_EQ(sim.settings().get(std::string(added) + "Score"), 4) << trace.str().substr(trace.str().size() - 3000);
    EXPECT_EQ(sim.game().scene().name, "Accueil");
    // The home scene's score note has the same name as the setting's key, and a score of 4 shows
    // as the template Score4.
    const SceneObject* post_it = sim.game().scene().find(std::string(added) + "Score");
    ASSERT_NE(post_it, nullptr);
    EXPECT_EQ(post_it->template_name, "Score4");
}

TEST_F(PackPlay, ALaterPacksFileReplacesAnEarlierOnesAndEachPackIsCheckedWithThoseBefore) {
    nlohmann::json texts = nlohmann::json::parse(game_file("texts/Appendicectomie.json"));
    texts["QuelsSignes.4"] = "Des nausées, parfois des vomissements";
    const std::string first = folder_.write("1.zip", make_zip({manifest_item(), {"assets/texts/Appendicectomie.json", texts.dump(1)}}));
    // The first zip is already written with the earlier wording, so changing the same JSON object
    // now affects the second one only.
    texts["QuelsSignes.4"] = "Des nausées et des vomissements";
    const std::string second = folder_.write("2.zip", make_zip({manifest_item(), {"assets/texts/Appendicectomie.json", texts.dump(1)}}));
    // The added condition without its pictures: alone it is refused, after a pack that brings them it is taken.
    std::vector<ZipItem> pictures{manifest_item()}, rest{manifest_item()};
    // Splits the added condition in two. Each half already starts with a manifest, so the original
    // pack.json is left out: a second entry of that name would be a fault of its own.
    for (const ZipItem& item : added_condition())
        if (item.name.starts_with("assets/sprites/")) pictures.push_back(item);
        else if (item.name != "pack.json") rest.push_back(item);
    const std::string pictures_pack = folder_.write("3.zip", make_zip(pictures));
    const std::string rest_pack = folder_.write("4.zip", make_zip(rest));

    const PackIntake alone = take_packs({game_assets(), std::nullopt, std::nullopt}, {rest_pack});
    EXPECT_EQ(alone.refused, std::vector<std::filesystem::path>{rest_pack});
    // The order matters twice: the second text must come after the first to win, and the pictures
    // must come before the sheet that needs them.
    const PackIntake intake = take_packs({game_assets(), std::nullopt, std::nullopt}, {first, second, pictures_pack, rest_pack});
    EXPECT_TRUE(intake.refused.empty()) << ::testing::PrintToString(intake.lines);
    ASSERT_TRUE(intake.overlay);
    EXPECT_EQ(nlohmann::json::parse(file_text(intake.overlay->assets() / "texts/Appendicectomie.json"))["QuelsSignes.4"],
              "Des nausées et des vomissements");
    EXPECT_TRUE(fs::is_regular_file(intake.overlay->assets() / "pathologies" / (std::string(added) + ".json")));
}

TEST_F(PackPlay, TheOverlayIsRemovedWithTheIntakeAndTheGamesFolderIsUntouched) {
    // Declared outside the block so that the path can still be tested once the intake is gone.
    fs::path overlay;
    {
        const PackIntake intake = take(added_condition());
        ASSERT_TRUE(intake.overlay);
        overlay = intake.overlay->assets();
        EXPECT_TRUE(fs::is_regular_file(overlay / "pathologies" / (std::string(added) + ".json")));
    }
    // The end of the block destroyed the intake, and the overlay folder with it.
    EXPECT_FALSE(fs::exists(overlay));
    EXPECT_FALSE(fs::exists(game_assets() / "pathologies" / (std::string(added) + ".json")));
    // Guards against a removal that reaches through the overlay into the game's own folder.
    EXPECT_TRUE(fs::is_regular_file(game_assets() / "scenes/Accueil.json"));
}

} // namespace
} // namespace pediachir::testing
