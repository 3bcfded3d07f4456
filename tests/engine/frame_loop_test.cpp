// The frame loop's order: wake-ups, scene-starts, per-frame calls, copies,
// and timed sequences driven by whole frames.
#include "recording_components.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pediachir::testing {
namespace {

using Lines = std::vector<std::string>;

// Loading alone gives the wakes and starts, with no frame run; the updates need frames(). Recorder
// logs an update only where its `updates` flag is set, so B1bis stays silent there.
TEST(FrameLoop, EveryWakeUpRunsBeforeAnySceneStartThenOneUpdatePerFrame) {
    auto g = fixture_game();
    g->load("Ordre");
    // The hidden object's component waits until it is shown; the template's until it is copied.
    EXPECT_EQ(g->log.lines, (Lines{"wake A", "wake B1", "wake B1bis", "start A", "start B1", "start B1bis"}));
    g->log.lines.clear();
    g->frames(3);
    EXPECT_EQ(g->log.lines, (Lines{"update A", "update B1", "update A", "update B1", "update A", "update B1"}));
}

// copy() wakes the new components before it returns, but their start waits for the next frame,
// where it comes ahead of the updates of objects already running.
TEST(FrameLoop, ACopyWakesAtCopyTimeAndStartsBeforeItsFirstFrame) {
    auto g = fixture_game();
    g->load("Ordre");
    g->frames(1);
    g->log.lines.clear();
    SceneObject& copy = g->game().copy({g->scene().find_template("Modele")->id()}, {10, 20, 0});
    EXPECT_EQ(g->log.lines, (Lines{"wake M", "wake M1"}));
    EXPECT_EQ(copy.name, "Modele(Clone)");
    EXPECT_THROW(g->game().copy({}, {}), NotFound);  // an empty template reference stops the caller
    g->log.lines.clear();
    g->frames(1);
    EXPECT_EQ(g->log.lines, (Lines{"start M", "start M1", "update A", "update B1"}));
}

TEST(FrameLoop, AnObjectShownLaterWakesAndStartsInTheNextFrame) {
    auto g = fixture_game();
    g->load("Ordre");
    g->log.lines.clear();
    SceneObject* hidden = nullptr;
    // walk() reaches objects that are not shown, which this lookup needs. Setting `active`
    // afterwards logs nothing by itself: the wake, start and first update all come in the next
    // frame.
    g->scene().walk([&](SceneObject& o) {
        if (o.name == "Cache") hidden = &o;
    });
    ASSERT_NE(hidden, nullptr);
    hidden->active = true;
    g->frames(2);
    EXPECT_EQ(g->log.lines, (Lines{"wake C", "start C", "update A", "update B1", "update C", "update A", "update B1",
                                   "update C"}));
}

TEST(FrameLoop, AHiddenObjectGetsNoPerFrameCall) {
    auto g = fixture_game();
    g->load("Ordre");
    g->object("A").active = false;
    g->log.lines.clear();
    g->frames(2);
    EXPECT_EQ(g->log.lines, (Lines{"update B1", "update B1"}));
}

// Runs at once up to the wait, then resumes from a later frame. `name` is taken by value because
// the coroutine outlives the call, and a reference to the caller's temporary string would dangle.
// During the 60th frame frame_count() gives 59, hence the + 1.
Sequence wait_then_log(SequenceHost&, Game& game, std::string name, double seconds) {
    co_await Wait{seconds};
    game.log(name + " at frame " + std::to_string(game.frame_count() + 1));
}

TEST(FrameLoop, WaitsBegunInDifferentFramesThatEndTogetherResumeInTheOrderTheyBegan) {
    struct Case {
        double first_wait;
        // Each case must keep second_begins_at_frame + second_wait * 60 equal to first_wait * 60,
        // or the two waits no longer end together: 120 + 3.0 * 60 = 300 = 5.0 * 60.
        int second_begins_at_frame;
        double second_wait;
    };
    // The frames' summed time lands a hair before or after the nominal one; the order must not care.
    for (const Case c : {Case{1.0, 30, 0.5}, Case{5.0, 120, 3.0}, Case{5.0, 240, 1.0}, Case{1.2, 36, 0.6},
                         Case{1.0, 42, 0.3}}) {
        SCOPED_TRACE(std::to_string(c.first_wait) + " s, then at frame " + std::to_string(c.second_begins_at_frame) +
                     " " + std::to_string(c.second_wait) + " s");
        auto g = fixture_game();
        g->load("Autre");
        // Declared after the game, so it is destroyed before the game whose scheduler it was
        // given.
        SequenceHost host(g->game().scheduler());
        wait_then_log(host, g->game(), "first", c.first_wait);
        g->frames(c.second_begins_at_frame);
        wait_then_log(host, g->game(), "second", c.second_wait);
        g->log.lines.clear();
        g->seconds(c.first_wait + 1);
        // Rounded, not truncated: a product such as 1.2 * 60 may fall just under 72, and cutting
        // it would expect frame 71.
        const std::string end = " at frame " + std::to_string(std::lround(c.first_wait * 60));
        EXPECT_EQ(g->log.lines, (Lines{"first" + end, "second" + end}));
    }
}

TEST(FrameLoop, ASequenceOfAComponentRunsItsFirstSliceInsideSceneStart) {
    auto g = fixture_game();
    g->load("Sequences");
    const Lines& l = g->log.lines;
    // A line that is absent gives l.size(), so the ASSERT_LT below is what proves "started un" was
    // logged at all.
    auto at = [&](const std::string& line) { return std::find(l.begin(), l.end(), line) - l.begin(); };
    ASSERT_LT(at("started un"), static_cast<std::ptrdiff_t>(l.size()));
    EXPECT_LT(at("before un"), at("started un"));
    // Stopping one frame short of the second shows that the wait does not end early; the next
    // frame must then bring both "after un" and the witness's destructor line.
    g->frames(59);
    EXPECT_TRUE(lines_starting(g->log.lines, "after un").empty());
    g->frames(1);
    EXPECT_EQ(lines_starting(g->log.lines, "after un"), (Lines{"after un"}));
    EXPECT_EQ(lines_starting(g->log.lines, "frame gone un"), (Lines{"frame gone un"}));  // it ended
}

// At 60 frames a second, 0.6 s is 36 frames, so 3600 frames hold exactly 100 ticks, the last on
// frame 3600. A drift of one frame late would lose that tick.
TEST(FrameLoop, ARepeatingTimerTicksAtItsCadenceInFrames) {
    auto g = fixture_game();
    g->load("Sequences");
    std::vector<int> tick_frames;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        const std::size_t before = lines_starting(g->log.lines, "tick").size();
        g->frames(1);
        if (lines_starting(g->log.lines, "tick").size() != before) tick_frames.push_back(frame);
    }
    ASSERT_EQ(tick_frames.size(), 100u);
    for (std::size_t n = 0; n < tick_frames.size(); ++n) EXPECT_EQ(tick_frames[n], 36 * static_cast<int>(n + 1));
}

TEST(FrameLoop, AFailingButtonHandlerStopsWhereItFailsAndIsLogged) {
    auto g = fixture_game();
    g->load("Boutons");
    g->log.lines.clear();
    g->press_object("Echec");
    // Exactly two lines also proves that "fail goes on" was never reached, and keeps the indexing
    // below in range.
    ASSERT_EQ(g->log.lines.size(), 2u);
    EXPECT_EQ(g->log.lines[0], "fail begins");
    EXPECT_EQ(g->log.lines[1], "Bouton « Echec » (Target.Fail) : aucun objet affiché nommé \"Nowhere\"");
    g->press_object("Bouton");  // the game goes on
    EXPECT_EQ(g->log.lines.back(), "touch cible");
}

} // namespace
} // namespace pediachir::testing
