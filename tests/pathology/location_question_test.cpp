// Each form of the location question played on a screen of its own, without
// the quiz: presses in, verdicts out. The screen keeps what the forms read
// back (the step, the frame, the tries, the result) as the quiz does, the
// frame's removal waiting for the end of the frame.
#include "pathology/location_question.hpp"
#include "pathology/pathology_sheet.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pediachir::testing {
namespace {

// One call to Conclude. The tests compare whole lists of these, so a missing, extra or repeated
// verdict fails just as a wrong one does.
struct Given {
    Verdict verdict;
    AfterClose after;
    friend bool operator==(const Given&, const Given&) = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Given. A failed
// comparison then reads "Wrong/stays" instead of raw bytes.
void PrintTo(const Given& g, std::ostream* out) {
    *out << (g.verdict == Verdict::Right ? "Right" : "Wrong") << (g.after == AfterClose::StepEnds ? "/ends" : "/stays");
}

class RecordingScreen final : public LocationScreen {
public:
    explicit RecordingScreen(const PathologySheet& sheet) : sheet_(sheet) {}

    Scheduler& scheduler() const override { return scheduler_; }
    ObjectId owner_id() const override { return 1; }
    std::string sequence_label() const override { return "question de localisation"; }
    const PathologySheet& sheet() const override { return sheet_; }
    Etape step() const override { return step_; }
    void SetStep(Etape step) override { step_ = step; }

    void Show(LocationPart) override {}
    void Hide(LocationPart) override {}
    void Animate(const std::string&, bool) override {}
    bool RemoveFigure() override { return true; }
    void ShowRightPlace() override { right_place_shown = true; }
    void SayRightPlace() override { right_place_said = true; }
    // A frame whose removal has been asked still counts as shown until end_frame, so a form that
    // asks in the same frame gets true.
    bool FrameShown() const override { return !frames_.empty(); }
    // The first frame found goes at the end of the frame, as the quiz's removal does.
    void RemoveFrame() override {
        // Only a mark, and always on the first entry: with two frames up, two calls before the
        // frame ends mark the same one, and the second frame stays.
        if (!frames_.empty()) frames_.front() = true;
    }
    void PlaceFrame(const std::string&, Position) override { frames_.push_back(false); }
    void PlaceFrameWithOwnText(const std::string&, Position) override { frames_.push_back(false); }
    void PlaceBadge(Verdict) override {}
    void RemoveBadge(Verdict) override {}
    void PlayVerdictSound(Verdict) override {}
    void PlayZoomSound() override {}
    void Log(const std::string&) override {}

    // Only recorded: press() hands its tag over whatever this flag says, so a test that cares
    // whether presses count must check it itself.
    void ExaminePresses() override { examined = true; }
    void IgnorePresses() override { examined = false; }
    // The try is counted before the comparison. With two tries allowed, the first wrong press
    // returns false and the second true, as would any later one until ResetTries.
    bool CountWrongTry(TryLog) override { return ++tries >= sheet_.attempts_allowed; }
    void ResetTries() override { tries = 0; }

    void AimResultMark() override {}
    bool Decided() const override { return decided_; }
    void SetDecided() override { decided_ = true; }
    LocationResult Result() const override { return result; }
    void NameResult(LocationResult r) override { result = r; }
    // Appended, never overwritten, so that a second verdict for the same question shows up in the
    // list.
    void Conclude(Verdict v, AfterClose after) override { given.push_back({v, after}); }

    // One frame with a press on a zone of this tag, as the quiz hands it over.
    void press(const LocationQuestion& question, std::string_view tag) {
        // The frame ends after the press, so a removal asked by the press takes effect only once
        // the form has finished with it. The clock does not move here.
        question.Press(*this, tag);
        end_frame();
    }
    // Runs whole frames until at least s has passed. The clock moves before the due work runs, and
    // removals come last in each frame. Time carries over from one call to the next.
    void seconds(double s) {
        for (double t = 0; t < s; t += TestGame::dt) {
            now_ += TestGame::dt;
            scheduler_.advance_to(now_);
            scheduler_.run_due();
            end_frame();
        }
    }

    bool examined{false};
    int tries{0};
    bool right_place_shown{false};
    bool right_place_said{false};
    LocationResult result{LocationResult::None};
    std::vector<Given> given;

private:
    void end_frame() { frames_.erase(std::remove(frames_.begin(), frames_.end(), true), frames_.end()); }

    const PathologySheet& sheet_;
    // Mutable because scheduler() is const yet hands out a reference the forms can change. A
    // failure it reports fails the running test without stopping it.
    mutable Scheduler scheduler_{[](const std::string& failure) { ADD_FAILURE() << failure; }};
    double now_{0};
    Etape step_{Etape::CestOu};
    std::vector<bool> frames_;  // true once its removal is asked
    bool decided_{false};
};

class LocationForm : public ::testing::Test {
protected:
    // The condition's own sheet, its question opened as its step button opens it.
    void open(const std::string& pathologie) {
        sheet_ = load_pathology_sheet(game_assets(), pathologie);
        question_ = location_question_for(*sheet_);
        screen_ = std::make_unique<RecordingScreen>(*sheet_);
        question_->Open(*screen_);
    }
    // The default tag is the wrong zone of a figure; the diagram's test passes another, since its
    // wrong presses need not hit a tagged zone.
    void wrong_presses(int n, std::string_view tag = "CestOuClickNok") {
        for (int i = 0; i < n; ++i) screen_->press(*question_, tag);
    }
    int allowed() const { return sheet_->attempts_allowed; }

    // Declared before the screen, which keeps a reference to the sheet: members are destroyed in
    // reverse order, so the sheet goes after it.
    std::shared_ptr<const PathologySheet> sheet_;
    std::shared_ptr<const LocationQuestion> question_;
    std::unique_ptr<RecordingScreen> screen_;
};

using Verdicts = std::vector<Given>;
constexpr Given right_ends{Verdict::Right, AfterClose::StepEnds};
constexpr Given wrong_ends{Verdict::Wrong, AfterClose::StepEnds};
constexpr Given wrong_stays{Verdict::Wrong, AfterClose::StepStays};

TEST_F(LocationForm, OneStageGivesOneVerdictAtTheLastWrongTry) {
    open("Appendicectomie");
    ASSERT_TRUE(screen_->examined);
    wrong_presses(allowed() - 1);
    EXPECT_EQ(screen_->given, Verdicts{});
    wrong_presses(1);
    EXPECT_EQ(screen_->given, Verdicts{wrong_ends});
    EXPECT_EQ(screen_->result, LocationResult::Lost);
    // Once the verdict is given, neither a right press nor a full round of wrong ones may add
    // another.
    screen_->press(*question_, "CestOuClickOk");
    wrong_presses(allowed());
    EXPECT_EQ(screen_->given, Verdicts{wrong_ends});
}

TEST_F(LocationForm, OneStageGivesOneVerdictForTwoRightPresses) {
    open("Appendicectomie");
    screen_->press(*question_, "CestOuClickOk");
    screen_->press(*question_, "CestOuClickOk");
    EXPECT_EQ(screen_->given, Verdicts{right_ends});
    EXPECT_EQ(screen_->result, LocationResult::Won);
    // A right press does not use up a try.
    EXPECT_EQ(screen_->tries, 0);
}

TEST_F(LocationForm, DiagramCountsEveryPressAsATryOnceItIsShown) {
    open("Appendicite");
    EXPECT_FALSE(screen_->examined);
    // Presses count only from the moment the diagram is up. The extra tenth of a second carries
    // the clock clearly past that delay.
    screen_->seconds(sheet_->diagram_location->diagram_after + 0.1);
    ASSERT_TRUE(screen_->examined);
    wrong_presses(allowed(), "Untagged");
    EXPECT_EQ(screen_->given, Verdicts{wrong_ends});
}

TEST_F(LocationForm, OpenMouthFirstStageGivesNoVerdictThenTheZoomStageDoes) {
    open("Amygdalectomie");
    screen_->press(*question_, "CestOuClickOk");
    // Passed, not Won: the first stage only opens the zoom, where the same tag then decides the
    // question.
    EXPECT_EQ(screen_->result, LocationResult::Passed);
    screen_->seconds(10);
    EXPECT_EQ(screen_->given, Verdicts{});
    ASSERT_EQ(screen_->step(), Etape::CestOuZoom);
    screen_->press(*question_, "CestOuClickOk");
    EXPECT_EQ(screen_->given, Verdicts{right_ends});
    EXPECT_EQ(screen_->result, LocationResult::Won);
}

// The step stays "CestOu" until Button2 opens the next question.
TEST_F(LocationForm, OpenMouthFirstStageFailedGivesItsVerdictAfterTheExplanation) {
    open("Amygdalectomie");
    wrong_presses(allowed());
    EXPECT_EQ(screen_->result, LocationResult::Lost);
    EXPECT_FALSE(screen_->examined);
    // The question is already lost, but the verdict waits for the explanation, and presses are
    // ignored until it is over.
    EXPECT_EQ(screen_->given, Verdicts{});
    screen_->seconds(sheet_->two_stage_location->explanation_after_failed_first_stage + 0.1);
    EXPECT_EQ(screen_->given, Verdicts{wrong_stays});
    EXPECT_TRUE(screen_->examined);
    EXPECT_EQ(screen_->step(), Etape::CestOu);
}

TEST_F(LocationForm, FigureZoomFirstStageFailedGivesItsVerdictWithTheEnlargedView) {
    open("Adenoidectomie");
    wrong_presses(allowed());
    EXPECT_EQ(screen_->step(), Etape::CestOuHs);
    // Decided is set with the last wrong press, before any verdict exists. The verdict follows
    // only when the zoom time has run.
    EXPECT_TRUE(screen_->Decided());
    EXPECT_EQ(screen_->given, Verdicts{});
    screen_->seconds(sheet_->two_stage_location->zoom_time + 0.1);
    EXPECT_EQ(screen_->given, Verdicts{wrong_ends});
    EXPECT_EQ(screen_->step(), Etape::CestOuZoom);
    // The enlarged view only gives the answer now.
    screen_->press(*question_, "CestOuClickOk");
    EXPECT_EQ(screen_->given, Verdicts{wrong_ends});
}

} // namespace
} // namespace pediachir::testing
