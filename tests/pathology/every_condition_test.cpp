// Every condition played right to its end, each time with presses that once
// went astray: the location answered twice at once, each next step button
// pressed the moment it can be, presses that close the information panel
// over a wrong answer. Each ends with the deserved 4 and nothing left over.
#include "game_components.hpp"
#include "home/home_conditions.hpp"
#include "pathology/pathology_quiz.hpp"
#include "engine/script.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace pediachir::testing {
namespace {

// Drives a whole quiz from the home page to the stored score, once for each pair of condition and
// disturbance. The fixture's helpers each carry out one stage and consult the current disturbance
// to slip in its extra presses or drop a pause, so the test body stays one straight path. Right
// answers come from the scene's tags and the loaded sheet's keys, not from literals. A press that
// went astray would show as a lost point, a leftover object or a wait that runs out.
enum class Disturbance { LocationTwiceAtOnce, NextButtonAtOnce, PressesThroughInformation };

// These words go into the test names, so they keep to plain letters without accents or spaces.
std::string name_of(Disturbance d) {
    switch (d) {
    case Disturbance::LocationTwiceAtOnce: return "LocalisationDeuxFois";
    case Disturbance::NextButtonAtOnce: return "BoutonSuivantAussitot";
    case Disturbance::PressesThroughInformation: return "PressionsAuTraversDeLInformation";
    }
    // Reached just for a value outside the enumerators.
    return "";
}

// gtest finds this by argument-dependent lookup, so it must stay in the enum's namespace; failures
// then print the word and not a number.
void PrintTo(Disturbance d, std::ostream* out) { *out << name_of(d); }

// Read at the first call and kept for the whole run, so the reference stays valid.
const std::vector<HomeCondition>& conditions() {
    static const std::vector<HomeCondition> all = read_home_conditions(game_assets());
    return all;
}

class EveryCondition : public ::testing::TestWithParam<std::tuple<HomeCondition, Disturbance>> {
protected:
    void SetUp() override {
        game_.settings.set("Volume", 1);
        game_.load("Accueil");
        game_.frames(1);
        game_.press_object(condition().anchor_button);
        game_.frames(2);
        // A fatal failure in SetUp keeps the test body from running on the wrong scene.
        ASSERT_EQ(game_.scene().name, condition().scene);
    }

    const HomeCondition& condition() const { return std::get<0>(GetParam()); }
    Disturbance disturbance() const { return std::get<1>(GetParam()); }
    // Dereferenced unchecked, so it may be called only while a condition scene is loaded, not
    // after the press that leaves it.
    PathologyQuiz& quiz() { return *game_.game().first_component<PathologyQuiz>(); }

    // The first shown object with that tag, as the learner sees it.
    std::string shown_with_tag(const std::string& tag) {
        std::string name;
        game_.scene().walk_shown([&](SceneObject& o) {
            // The walk goes on after a match, so the empty-name test is what keeps the first one.
            // With no match the result is an empty string, which callers check.
            if (name.empty() && o.tag == tag && o.collider) name = o.name;
        });
        return name;
    }

    // Runs frames until `ready` holds, at most `limit` seconds of game time.
    bool wait_until(const std::function<bool()>& ready, double limit = 12) {
        for (double t = 0; t < limit; t += TestGame::dt) {
            if (ready()) return true;
            game_.frames(1);
        }
        // One last look, since the final frame of the loop may be the one that made it true.
        return ready();
    }

    // The information panel opened, then closed by a press where, without
    // the panel, `beneath` would take it.
    void through_information(const std::string& beneath) {
        // The point is worked out before the panel opens, while `beneath` is still uncovered.
        const auto at = press_point(game_.game(), game_.object(beneath));
        ASSERT_TRUE(at.has_value()) << beneath;
        game_.press_object("InformationAnim");
        ASSERT_TRUE(game_.scene().shown(game_.object("InformationMenu")));
        game_.press(at->x, at->y);
        ASSERT_EQ(game_.scene().find("InformationMenu"), nullptr);
    }

    void answer_location() {
        const std::string right = shown_with_tag("CestOuClickOk");
        ASSERT_FALSE(right.empty());
        if (disturbance() == Disturbance::PressesThroughInformation) {
            const std::string wrong = shown_with_tag("CestOuClickNok");
            ASSERT_FALSE(wrong.empty());
            // As many presses as the limit of tries: if they reached the wrong zone, the location
            // would be lost before the right press.
            for (int i = 0; i < quiz().state().NbEssaieMax; ++i) through_information(wrong);
        }
        game_.press_object(right);
        // The first answer may already have removed the zone, and pressing a missing object by
        // name would make no sense.
        if (disturbance() == Disturbance::LocationTwiceAtOnce && game_.scene().find(right)) game_.press_object(right);
    }

    void open_when_usable(const std::string& button) {
        // A failed ASSERT returns from this helper alone; the test body carries on.
        ASSERT_TRUE(wait_until([&] { return game_.object(button).button->interactable; })) << button;
        if (disturbance() != Disturbance::NextButtonAtOnce) game_.seconds(1.5);
        game_.press_object(button);
        game_.frames(1);
    }

    void answer_boxes(const AnswerKey& key) {
        const int boxes = quiz().sheet().controller.reacting_boxes;
        if (disturbance() == Disturbance::PressesThroughInformation) {
            // One unchecked box is enough: a press falling through the panel would tick it and
            // spoil the answer.
            for (int n = 1; n <= boxes; ++n)
                if (key[n - 1] == BoxRule::Unchecked) {
                    through_information("CaseAcocher" + std::to_string(n));
                    break;
                }
        }
        // The key counts from 0 and the boxes from 1, so box n is judged by key[n - 1].
        for (int n = 1; n <= boxes; ++n)
            if (key[n - 1] == BoxRule::Checked) game_.press_object("CaseAcocher" + std::to_string(n));
        game_.press_object("BoutonValider");
    }

    TestGame game_{game_assets(), register_game};
};

TEST_P(EveryCondition, EndsWithTheDeservedScoreAndNothingLeftOver) {
    const PathologySheet& sheet = quiz().sheet();
    game_.press_object("Button1");
    game_.frames(1);
    answer_location();
    if (sheet.two_stage_location) {
        // The stage can change before its zone is shown, and answer_location needs a shown zone,
        // so both are awaited.
        ASSERT_TRUE(wait_until([&] { return quiz().state().Etape == Etape::CestOuZoom && !shown_with_tag("CestOuClickOk").empty(); }));
        answer_location();
    }
    open_when_usable("Button2");
    answer_boxes(sheet.definition_key);
    open_when_usable("Button3");
    answer_boxes(sheet.signs_key);
    open_when_usable("Button4");
    answer_boxes(sheet.monitoring_key);

    ASSERT_TRUE(wait_until([&] { return game_.object("ButtonAccueil").button->interactable; }));
    // The wait comes from the sheet, as it may differ between conditions.
    game_.seconds(sheet.advancement_delay);
    game_.press_object("ButtonAccueil");
    game_.seconds(5.1);
    for (const char* stray : {"BouttonBravo", "BouttonPerdu", "Cible", "CadreQuestionRéponse", "BoutonValider"})
        EXPECT_EQ(game_.scene().find(stray), nullptr) << stray;
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(game_.scene().find("CroixCheckCaseAcocher" + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(game_.scene().find("Gyrophare") != nullptr, sheet.summary_beacon.has_value());
    // Read before the next press, which ends the controller that holds it.
    EXPECT_EQ(quiz().state().Score, 4);

    game_.press_object("ButtonAccueil");  // the scene and its controller end here
    game_.frames(2);
    EXPECT_EQ(game_.settings.get(condition().score_key), 4);
}

// Three tests for each condition, named after the condition and the disturbance.
INSTANTIATE_TEST_SUITE_P(Conditions, EveryCondition,
                         ::testing::Combine(::testing::ValuesIn(conditions()),
                                            ::testing::Values(Disturbance::LocationTwiceAtOnce, Disturbance::NextButtonAtOnce,
                                                              Disturbance::PressesThroughInformation)),
                         [](const auto& p) { return std::get<0>(p.param).pathologie + "_" + name_of(std::get<1>(p.param)); });

} // namespace
} // namespace pediachir::testing
