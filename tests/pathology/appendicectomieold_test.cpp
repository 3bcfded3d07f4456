// The appendicitis scene that asks "C'est où ?" on a diagram, played through presses in simulated time.
#include "quiz_test_support.hpp"

#include "pathology/pathology_sheet.hpp"
#include "engine/scene_dump.hpp"

namespace pediachir::testing {
namespace {

// Presses objects on the location diagram and the step buttons, then reads the scene, the sound
// counts, the log and the quiz state to see what each press did. The fixture's helpers build on
// one another: open_diagram leads to locate, and locate to to_last_validation, so a test can start
// at the depth it needs. Waits are part of the input: presses on the diagram are kept 0.8 s apart,
// and 5.1 s pass after a result before the next step is opened. The sheet test at the end opens no
// scene and compares two loaded sheets.
constexpr const char* diagram = "SchemaAppendicectomie(Clone)";
// The copies standing in the scene are looked up with "(Clone)", their templates under the same
// name without it.
constexpr const char* magnifier = "Loupe-Appendice(Clone)";

class Appendicectomieold : public ConditionScene {
protected:
    void SetUp() override { open("AppendicectomieoldAccueil"); }

    // Button1, then the 2 s the figure takes to give way to the diagram.
    void open_diagram() {
        open_step(1);
        game_.seconds(2.0);
    }
    // The deciding press: on the appendix, or the second one elsewhere on the diagram.
    void locate(bool right) {
        open_diagram();
        // A wrong result takes two presses on the diagram: this first one is just counted, and the
        // last line of the method makes the deciding one.
        if (!right) {
            game_.press_object(diagram);
            game_.seconds(0.8);
        }
        game_.press_object(right ? "ZoneAppendice" : diagram);
    }
    // Leaves the scene 5.1 s after the fourth step's validation, with ButtonAccueil ready for the
    // summary. The right location gives 1 point and these three sets of boxes bring the score to
    // 4.
    void to_last_validation() {
        locate(true);
        game_.seconds(5.1);
        // std::vector{2} is a vector holding the one value 2, not two elements. The pairs must all
        // deduce to the same type, int with std::vector<int>, or the braced list would not
        // compile.
        for (auto [step, boxes] : {std::pair{2, std::vector{2}}, std::pair{3, std::vector{2, 3, 4}}, std::pair{4, std::vector{1, 4}}}) {
            open_step(step);
            tick(boxes);
            validate();
            game_.seconds(5.1);
        }
    }
    // `from` is a log size noted earlier, so the log must not have shrunk since. The lines are
    // copied, and later presses do not alter the result.
    std::vector<std::string> log_since(std::size_t from) const {
        return {game_.log.lines.begin() + static_cast<std::ptrdiff_t>(from), game_.log.lines.end()};
    }
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test.
    static bool is_pick_line(const std::string& line) { return line.rfind("Hit Collider: ", 0) == 0; }
};

TEST_F(Appendicectomieold, FigureIsCopiedFromItsTemplateAtStart) {
    // Unlike the diagram, the figure and its template are looked up under one and the same name.
    // Both state fields must hold the id of the object in the scene.
    SceneObject& femme = game_.object("Femme");
    EXPECT_EQ(quiz().state().FemmeObj.id, femme.id());
    EXPECT_EQ(quiz().state().animFemme.id, femme.id());
    EXPECT_EQ(femme.local_position, game_.scene().find_template("Femme")->local_position);
}

TEST_F(Appendicectomieold, TwoSilentSecondsAfterButton1) {
    open_step(1);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOu);
    EXPECT_FALSE(button("Button1").interactable);
    EXPECT_EQ(button("Button1").image_colour, colours::cyan);
    EXPECT_EQ(game_.object("Femme").animator->get_bool("PlayTournerADroite"), std::optional<bool>(true));
    EXPECT_EQ(sounds("PlayClickBoutonSon"), 1);
    EXPECT_FALSE(shown("CadreQuestionRéponse"));
    EXPECT_FALSE(quiz().state().ActiveClickOnTag);

    // Noted once the step is open, so that Button1's own log lines are left out of the check
    // below.
    const std::size_t lines = game_.log.lines.size();
    // Pressed by coordinates, since the diagram and its zone are not shown yet and cannot be aimed
    // at by name.
    game_.press(-150, -260);  // where the appendix will be
    game_.press(-90, -70);    // on the figure
    game_.seconds(1.7);
    EXPECT_FALSE(shown("Cible"));
    // Not even a "Hit Collider: " line is allowed here, so a press during the wait must not get as
    // far as a pick.
    EXPECT_TRUE(log_since(lines).empty());
    EXPECT_EQ(quiz().state().NbEssaie, 0);
    EXPECT_TRUE(shown("Femme"));
    EXPECT_FALSE(shown(diagram));

    // The two waits make 1.7 + 0.25 = 1.95 s, and the frames run by open_step and the presses have
    // to cover the rest. A change in how long a press lasts shifts these checks.
    game_.seconds(0.25);  // 2 s after Button1
    EXPECT_FALSE(shown("Femme"));
    EXPECT_TRUE(shown(diagram));
    EXPECT_EQ(at(diagram), game_.scene().find_template("SchemaAppendicectomie")->local_position);
    EXPECT_EQ(at("CadreQuestionRéponse"), quiz().sheet().location_prompt_frame);
    EXPECT_EQ(text("CadreQuestionRéponseText"), quiz().sheet().location_prompt);
    EXPECT_TRUE(quiz().state().ActiveClickOnTag);
    // The same zone now gives a result at once, which shows that the earlier silence came from the
    // wait and not from the place pressed.
    game_.press_object("ZoneAppendice");
    EXPECT_TRUE(shown("Cible"));
    EXPECT_EQ(quiz().state().ResultName, "AppendiciteCestOuOk");
}

// What differs between a right and a wrong location. The sound and badge come with the deciding
// press; the mark, Button1's colour and the score are checked after the 5 s.
struct LocationCase {
    const char* name;
    bool right;
    const char* sound;
    const char* badge;
    const char* mark;
    Colour colour;
    int score;
};

// The scene fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Location : public Appendicectomieold, public ::testing::WithParamInterface<LocationCase> {};

// The checks straddle two deadlines counted from the deciding press: 3.9 s is short of the 4 s
// change, 3.9 + 0.15 = 4.05 s is past it, and one more second gives 5.05 s, past the 5 s mark. The
// single frame and the presses add a little to each figure.
TEST_P(Location, BadgeThenMagnifierAt4sThenMarkAt5s) {
    const LocationCase& c = GetParam();
    locate(c.right);
    EXPECT_EQ(sounds(c.sound), 1);
    EXPECT_EQ(at(c.badge), game_.scene().find_template(c.badge)->local_position);
    EXPECT_TRUE(quiz().state().AffichageResults);
    game_.frames(1);
    EXPECT_FALSE(shown("CadreQuestionRéponse"));  // the prompt goes and no explanation frame comes
    EXPECT_FALSE(shown(magnifier));
    EXPECT_FALSE(shown("CadreTextCestOu"));

    game_.seconds(3.9);
    EXPECT_TRUE(shown(c.badge));
    EXPECT_FALSE(shown(magnifier));
    game_.seconds(0.15);
    EXPECT_FALSE(shown(c.badge));
    EXPECT_EQ(at(magnifier), game_.scene().find_template("Loupe-Appendice")->local_position);
    EXPECT_TRUE(shown("CadreTextCestOu"));
    EXPECT_EQ(sounds("PlayZoomSon"), 1);
    // The magnifier comes on top of the diagram without replacing it; both leave when step 2
    // opens.
    EXPECT_TRUE(shown(diagram));
    EXPECT_FALSE(shown(c.mark));

    game_.seconds(1.0);
    SceneObject& mark = game_.object(c.mark);
    EXPECT_EQ(game_.scene().get(mark.parent)->name, "FinalResults");
    const Position b1 = at("Button1");
    // The mark stands 137 to the right of Button1 at the same height. The parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(at(c.mark), (Position{b1.x + 137, b1.y, b1.z}));
    EXPECT_EQ(button("Button1").image_colour, c.colour);
    EXPECT_EQ(quiz().state().Score, c.score);
    EXPECT_TRUE(button("Button2").interactable);
    EXPECT_EQ(quiz().state().Etape, Etape::CestOuTerminee);

    open_step(2);
    for (const char* gone : {magnifier, "CadreTextCestOu", diagram}) EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_TRUE(shown("CestQuoiQuestion"));
    EXPECT_EQ(at("CadreQuestionRéponse"), (Position{116, 266, 0}));
    // Checked against the literal and against the sheet, so a change to either the sheet's value
    // or its use is noticed.
    EXPECT_EQ(at("CadreQuestionRéponse"), quiz().sheet().question_frame);
    EXPECT_EQ(text("CadreQuestionRéponseText"), "Sélectionner la ou les bonne(s) définition(s) puis valider");
}

INSTANTIATE_TEST_SUITE_P(
    RightAndWrong, Location,
    ::testing::Values(LocationCase{"Right", true, "PlayBravoSon", "BouttonBravo", "AppendiciteCestOuOk", colours::green, 1},
                      LocationCase{"Wrong", false, "PlayPerduSon", "BouttonPerdu", "AppendiciteCestOuHS", colours::magenta, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Appendicectomieold, WrongTriesAreSilentUntilTheLast) {
    open_diagram();
    std::size_t lines = game_.log.lines.size();
    game_.press_object(diagram);
    EXPECT_EQ(quiz().state().NbEssaie, 1);
    for (const std::string& line : log_since(lines)) EXPECT_TRUE(is_pick_line(line)) << line;
    EXPECT_TRUE(shown("CadreQuestionRéponse"));
    EXPECT_EQ(sounds("PlayPerduSon"), 0);

    game_.seconds(0.8);
    // Taken again so that the first try's lines do not mix with the verdict of the second.
    lines = game_.log.lines.size();
    const Position label = at("SchemaCaecum");  // a label is part of the diagram, so a wrong try too
    game_.press(label.x, label.y);
    std::vector<std::string> verdicts;
    for (const std::string& line : log_since(lines))
        if (!is_pick_line(line)) verdicts.push_back(line);
    // Comparing the whole vector also fails on a repeated verdict or on any other line beside the
    // pick lines.
    EXPECT_EQ(verdicts, std::vector<std::string>{"Echec !!"});
    EXPECT_EQ(sounds("PlayPerduSon"), 1);
    EXPECT_EQ(quiz().state().ResultName, "AppendiciteCestOuHS");
}

TEST_F(Appendicectomieold, AnyObjectButTheAppendixIsAWrongTry) {
    open_diagram();
    game_.press_object("LogoSon");
    EXPECT_EQ(quiz().state().NbEssaie, 1);
    game_.seconds(0.8);
    game_.press_object("ZoneAppendice");
    // The right answer puts the count of tries back from 1 to 0.
    EXPECT_EQ(quiz().state().NbEssaie, 0);
    EXPECT_EQ(quiz().state().ResultName, "AppendiciteCestOuOk");
}

// Presses follow the result at about 0.8, 1.6 and 2.4 s, all before the 5 s mark. The one on the
// appendix adds nothing to NbEssaie, which reads 1 after the first diagram press and 2 after the
// second.
TEST_F(Appendicectomieold, PressesInTheFiveSecondsAfterTheResultGiveNoSecondResult) {
    locate(true);
    game_.seconds(0.8);
    game_.press_object("ZoneAppendice");
    game_.seconds(0.8);
    game_.press_object(diagram);
    EXPECT_EQ(quiz().state().NbEssaie, 1);  // below the limit: only counted
    EXPECT_FALSE(logged("Echec !!"));
    game_.seconds(0.8);
    game_.press_object(diagram);
    EXPECT_EQ(quiz().state().NbEssaie, 2);
    EXPECT_TRUE(logged("Echec !!"));  // at the limit it still says so, and stops at the prompt frame, already gone
    EXPECT_TRUE(shown("Cible"));
    EXPECT_EQ(sounds("PlayBravoSon"), 1);
    EXPECT_EQ(sounds("PlayPerduSon"), 0);
    EXPECT_EQ(quiz().state().ResultName, "AppendiciteCestOuOk");

    // 3 × 0.8 + 3 = 5.4 s after the result, so the mark and the score are settled. A second result
    // would show here as another mark, score or zoom sound.
    game_.seconds(3);
    EXPECT_TRUE(shown("AppendiciteCestOuOk"));
    EXPECT_FALSE(shown("AppendiciteCestOuHS"));
    EXPECT_EQ(quiz().state().Score, 1);
    EXPECT_EQ(sounds("PlayZoomSon"), 1);
}

TEST_F(Appendicectomieold, BoxSixNeverReacts) {
    locate(true);
    game_.seconds(5.1);
    open_step(2);
    const auto sounds_before = game_.platform.sounds.size();
    // As buttons bound to boxes 6 and 7 would.
    for (int n : {6, 7}) quiz().CaseAcocher(n);
    EXPECT_EQ(game_.platform.sounds.size(), sounds_before);
    EXPECT_FALSE(shown("BoutonValider"));
    // The array counts from 0, so index 5 is box 6.
    EXPECT_FALSE(quiz().state().CaseAcocherChecked[5]);
    // Box 2 does react, which proves that the question was open and that the calls above were
    // ignored for their numbers.
    tick({2});
    EXPECT_TRUE(shown("BoutonValider"));
}

TEST_F(Appendicectomieold, StepButtonsDoNotBlink) {
    // A blinking button would show white, yellow and green within any 0.6 s.
    auto keeps_its_colour = [&](const char* name) {
        // The reference is whatever colour the button has now. Four samples 0.2 s apart cover 0.8
        // s, longer than the 0.6 s in which a blink would show its colours.
        const Colour scene_colour = button(name).colours.normal;
        for (int slice = 0; slice < 4; ++slice) {
            game_.seconds(0.2);
            EXPECT_EQ(button(name).colours.normal, scene_colour) << name << ", slice " << slice;
        }
    };
    game_.seconds(0.6);
    keeps_its_colour("Button1");
    locate(true);
    game_.seconds(5.1);
    // A button not yet usable would keep its colour anyway and the check after it would prove
    // nothing.
    ASSERT_TRUE(button("Button2").interactable);
    keeps_its_colour("Button2");
}

TEST_F(Appendicectomieold, SummaryThenAnImmediateSecondPressStoresAndLeaves) {
    game_.settings.set("AppendicectomieScore", 1);  // the appendicectomy scene's, replaced
    to_last_validation();
    game_.press_object("ButtonAccueil");
    EXPECT_EQ(quiz().state().Etape, Etape::Accueil);
    EXPECT_TRUE(shown("Résumer"));
    for (const char* gone : {"Button1", "Button2", "Button3", "Button4", "FinalResults", "QuelleSurveillanceMenu"})
        EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_EQ(at("Gyrophare"), (Position{0, 200, 0}));
    EXPECT_EQ(sounds("PlayGyrophareSon"), 1);
    EXPECT_EQ(text("TextAccueil"), "Accueil");
    EXPECT_TRUE(button("ButtonAccueil").interactable);
    // The summary stores nothing: the earlier 1 stays until the second press writes 4 over it.
    EXPECT_EQ(game_.settings.get("AppendicectomieScore"), 1);

    game_.press_object("ButtonAccueil");
    EXPECT_EQ(game_.settings.get("AppendicectomieScore"), 4);
    // The score goes under the key shared with the other scene, and none is made from the sheet's
    // own name.
    EXPECT_FALSE(game_.settings.has("AppendiciteScore"));
    game_.frames(1);
    EXPECT_EQ(game_.platform.loads.back(), "Accueil");
}

// The dump uses its own field names: the state's FemmeObj appears as "Femme", and "FemmeObj" must
// be absent. Box 6 has a field although it never reacts; box 7 has none.
TEST_F(Appendicectomieold, TheDumpShowsThisControllersData) {
    const auto fields = dump_fields(game_.game(), quiz());
    for (const char* name : {"Femme", "animFemme", "SchemaAppendicectomie", "LoupeAppendice", "CadreTextCestOu", "BouttonBravo",
                             "BouttonPerdu", "CestQuoiMenuObj", "QuelsSignesMenuObj", "QuelleSurveillanceMenuObj",
                             "CestQuoiRéponseObj", "RésumerObj", "GyrophareObj", "CaseAcocher6Checked", "Etape", "Score"})
        EXPECT_TRUE(fields.contains(name)) << name;
    for (const char* name : {"Pathologie", "CestOuQuestionObj", "CestOuRéponseObj", "CadreQuestionRéponseObjText", "boutons",
                             "ButtonQuiClignote", "theColor", "CaseAcocher7Checked", "BouttonBravoObj", "CestQuoiQuestionObj",
                             "FemmeObj"})
        EXPECT_FALSE(fields.contains(name)) << name;
}

// Needs no running scene, hence TEST and not TEST_F. Equal keys mean that the same boxes are right
// in both, and an equal score_key that both write to one stored score.
TEST(AppendicectomieoldSheet, JudgesAndScoresAsTheAppendicectomy) {
    const auto old = load_pathology_sheet(game_assets(), "Appendicite");
    const auto reference = load_pathology_sheet(game_assets(), "Appendicectomie");
    EXPECT_EQ(old->definition_key, reference->definition_key);
    EXPECT_EQ(old->signs_key, reference->signs_key);
    EXPECT_EQ(old->monitoring_key, reference->monitoring_key);
    // The same question panels with the same texts: the boxes are ordered alike.
    EXPECT_EQ(old->definition_ordering, reference->definition_ordering);
    EXPECT_EQ(old->signs_ordering, reference->signs_ordering);
    EXPECT_EQ(old->monitoring_ordering, reference->monitoring_ordering);
    EXPECT_EQ(old->definition_order, reference->definition_order);
    EXPECT_EQ(old->signs_order, reference->signs_order);
    EXPECT_EQ(old->monitoring_order, reference->monitoring_order);
    EXPECT_EQ(old->score_key(), reference->score_key());
    EXPECT_EQ(old->location_prompt, reference->location_prompt);
}

} // namespace
} // namespace pediachir::testing
