// After a wrong check-box answer the learner's ticks stay and a mark beside
// each box shows the right answer: a tick in a circle for a box to tick, a
// cross for a box ticked wrongly. Screen readers hear them with their boxes;
// they go when the next question opens. A right answer leaves no mark.
#include "frontends/headless/simulator.hpp"
#include "engine/announcer.hpp"
#include "engine/script.hpp"
#include "pathology/pathology_quiz.hpp"
#include "pathology/pathology_sheet.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pediachir::testing {
namespace {

// Starts each test at the definition question: SetUp plays the location question right, then opens
// the check boxes. Its ASSERT lines are fatal, so a test body does not run if the scene failed to
// start or stopped at another step.
class RightBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        sim_.preset("Volume", 1);
        ASSERT_FALSE(sim_.start(sheet_->scene).has_value());
        // The 5.2 s wait outlasts the 5 s that must follow a verdict before Button2 takes a press.
        play("wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\npress-object Button2\nwait 0.5\n");
        ASSERT_EQ(quiz().state().Etape, Etape::CestQuoi);
    }
    void play(const std::string& text) {
        std::istringstream in(text);
        sim_.play(parse_script(in));
    }
    PathologyQuiz& quiz() { return *sim_.game().first_component<PathologyQuiz>(); }
    const Scene& scene() { return sim_.game().scene(); }
    const SceneObject* mark(const std::string& name) { return scene().find(name); }
    std::string said_of(int box) { return spoken_name(scene(), *scene().find("CaseAcocher" + std::to_string(box))); }
    int first_box(BoxRule rule) {
        // Goes through the boxes as the learner sees them. Boxes are numbered from 1 and the key
        // from 0, so CaseAcocher3 is judged by definition_key[2].
        for (int n : quiz().shown_order(Etape::CestQuoi))
            if (sheet_->definition_key[n - 1] == rule) return n;
        ADD_FAILURE() << "aucune case de cette sorte";
        return 1;
    }

    std::shared_ptr<const PathologySheet> sheet_ = load_pathology_sheet(game_assets(), "Appendicectomie");
    std::ostringstream trace_;
    // Writes to trace_, which must stay declared above it: members are built in the order of their
    // declaration and destroyed in reverse.
    Simulator sim_{Simulator::Options{game_assets(), std::nullopt, 60, 3}, trace_};
};

TEST_F(RightBoxes, AWrongAnswerKeepsTheTicksAndMarksEachBoxAsItShouldBe) {
    // This single tick brings out each case of the loop below: a box ticked wrongly, boxes to tick
    // that were left empty, and boxes rightly left alone.
    const int wrong = first_box(BoxRule::Unchecked);
    play("press-object CaseAcocher" + std::to_string(wrong) + "\npress-object BoutonValider\nwait 0.5\n");
    EXPECT_EQ(scene().find("CadreQuestionRéponseText")->text->text, "Voici ce qu'il fallait répondre:");
    // CroixCheckCaseAcocher is the learner's own tick; CorrectionCaseAcocher is the mark shown
    // beside the box.
    EXPECT_TRUE(mark("CroixCheckCaseAcocher" + std::to_string(wrong)));
    std::string announced;
    for (int n : quiz().shown_order(Etape::CestQuoi)) {
        const std::string box = "CaseAcocher" + std::to_string(n);
        const SceneObject* correction = mark("CorrectionCaseAcocher" + std::to_string(n));
        const BoxRule rule = sheet_->definition_key[n - 1];
        if (rule == BoxRule::Checked) {
            ASSERT_TRUE(correction) << box;
            EXPECT_EQ(correction->sprite->sprite, "Ui/ResultatOk") << box;
            EXPECT_TRUE(said_of(n).ends_with(", non coché, à cocher")) << said_of(n);
        } else if (n == wrong) {
            ASSERT_TRUE(correction) << box;
            EXPECT_EQ(correction->sprite->sprite, "Ui/ResultatHs") << box;
            EXPECT_TRUE(said_of(n).ends_with(", coché, à ne pas cocher")) << said_of(n);
        } else {
            EXPECT_FALSE(correction) << box;
            EXPECT_TRUE(said_of(n).ends_with(", non coché")) << said_of(n);
        }
        if (correction) {
            // Left of its box, on its row, clear of it.
            const Position c = scene().world_position(*correction), b = scene().world_position(*scene().find(box));
            EXPECT_EQ(c.y, b.y) << box;
            // Positions are centres, so half a width is added or taken off to reach an edge. A
            // mark 40 wide at x = 100 ends at 120, and a box 40 wide must then stand at 140 or
            // further right.
            EXPECT_LE(c.x + correction->size.w / 2, b.x - scene().find(box)->size.w / 2) << box;
        }
    }
    // The screen reader was told each mark with its box, in the order the rows are shown.
    const std::string t = trace_.str();
    // Each search starts where the last match ended, so a line said out of order is not found, and
    // two boxes with the same words need two announcements.
    std::size_t at = 0;
    for (int n : quiz().shown_order(Etape::CestQuoi))
        if (mark("CorrectionCaseAcocher" + std::to_string(n))) {
            const std::string line = said_of(n);
            const auto found = t.find(line, at);
            ASSERT_NE(found, std::string::npos) << line;
            at = found + line.size();
        }

    play("wait 5\npress-object Button3\nwait 0.5\n");
    // Goes through the highest possible box number, so boxes the last question did not show are
    // checked too.
    for (int n = 1; n <= max_check_boxes; ++n) {
        EXPECT_FALSE(mark("CorrectionCaseAcocher" + std::to_string(n))) << n;
        EXPECT_FALSE(mark("CroixCheckCaseAcocher" + std::to_string(n))) << n;
    }
    EXPECT_TRUE(said_of(1).ends_with(", non coché")) << said_of(1);
}

TEST_F(RightBoxes, ARightAnswerClearsTheTicksAndShowsNoMark) {
    std::string presses;
    for (int n = 1; n <= max_check_boxes; ++n)
        if (sheet_->definition_key[n - 1] == BoxRule::Checked) presses += "press-object CaseAcocher" + std::to_string(n) + "\n";
    play(presses + "press-object BoutonValider\nwait 0.5\n");
    // Proves that the answer was judged and found right; without it, the missing marks below could
    // also mean that the press on BoutonValider did nothing.
    EXPECT_EQ(quiz().state().ResultName, "AppendicectomieCestQuoiOk");
    for (int n = 1; n <= max_check_boxes; ++n) {
        EXPECT_FALSE(mark("CorrectionCaseAcocher" + std::to_string(n))) << n;
        EXPECT_FALSE(mark("CroixCheckCaseAcocher" + std::to_string(n))) << n;
    }
}

} // namespace
} // namespace pediachir::testing
