// Timed sequences and timers on the scheduler alone, with the clock moved by hand.
#include "engine/not_found.hpp"
#include "engine/scheduler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace pediachir {
namespace {

using Journal = std::vector<std::string>;

// Each test gets a fresh scheduler with its clock at zero. Sequences append to `journal`, so
// comparing it checks which slices ran and in what order, while `failures` collects the lines the
// scheduler reports.
class SchedulerTest : public ::testing::Test {
protected:
    // Moves the clock to `time` and runs what is due, as one frame does.
    void frame_at(double time) {
        // The clock moves first, because `run_due` judges what is due by it; the other way round,
        // a frame would run against the previous frame's time. `time` is absolute, not a step.
        scheduler.advance_to(time);
        scheduler.run_due();
    }

    Journal journal;
    Journal failures;
    // Declared after `failures`, which its callback writes to, and before `host`, which refers to
    // it: members are built in this order and destroyed in reverse.
    Scheduler scheduler{[this](const std::string& line) { failures.push_back(line); }};
    SequenceHost host{scheduler};
};

// The body ignores the host, but that argument is the sequence's link to a scheduler. `name` is
// taken by value so that the coroutine keeps its own copy across the wait; `journal` is a
// reference and must outlive the sequence.
Sequence one_wait(SequenceHost&, Journal& journal, std::string name, double seconds) {
    journal.push_back(name + " begins");
    co_await Wait{seconds};
    journal.push_back(name + " resumes");
}

Sequence two_waits(SequenceHost&, Journal& journal, std::string name, double first, double second) {
    journal.push_back(name + " 1");
    co_await Wait{first};
    journal.push_back(name + " 2");
    co_await Wait{second};
    journal.push_back(name + " 3");
}

TEST_F(SchedulerTest, FirstSliceRunsInsideTheStartingCall) {
    one_wait(host, journal, "A", 1);
    journal.push_back("starter goes on");
    EXPECT_EQ(journal, (Journal{"A begins", "starter goes on"}));
    // The call has returned with A suspended at its `co_await`, which counts as one wait.
    EXPECT_EQ(scheduler.waiting_count(), 1u);
}

TEST_F(SchedulerTest, AWaitEndsInTheFirstFrameWhoseTimeHasReachedItsEnd) {
    struct Case {
        double wait;
        int fps;
        int resume_frame;
    };
    // A wait that is a whole number of steps ends on that very frame: 0.6 s at 60 fps is 36 steps.
    // Otherwise the next frame takes it: 0.25 s at 10 fps is 2.5 steps, so frame 3. Even a wait of
    // 0 needs one frame.
    for (const Case c : {Case{0.6, 60, 36}, Case{0.7, 60, 42}, Case{4.0, 60, 240}, Case{0.25, 10, 3},
                         Case{0.01, 60, 1}, Case{0, 60, 1}}) {
        SCOPED_TRACE("wait " + std::to_string(c.wait) + " s at " + std::to_string(c.fps) + " fps");
        Journal j;
        Scheduler s([](const std::string&) {});
        SequenceHost h(s);
        one_wait(h, j, "A", c.wait);
        const double dt = 1.0 / c.fps;
        double time = 0;
        int frame = 0;
        // The second journal entry is the resumption. The bound of ten simulated seconds, well
        // over the longest wait of 4 s, turns a wait that does not end into a failed comparison
        // instead of an endless loop.
        while (j.size() < 2 && frame < 10 * c.fps) {
            ++frame;
            time += dt;  // the frame loop sums its steps
            s.advance_to(time);
            s.run_due();
        }
        EXPECT_EQ(frame, c.resume_frame);
    }
}

// At 1.0, A and C are both due and A began first. At 2.0 three waits end together: B's, begun at
// 0, then A's second, begun while the frame at 1.0 ran, then D's, begun after that frame.
TEST_F(SchedulerTest, EqualEndTimesResumeInTheOrderTheWaitsBegan) {
    two_waits(host, journal, "A", 1.0, 1.0);  // A's second wait begins at 1.0
    one_wait(host, journal, "B", 2.0);        // B's wait begins at 0, ends at 2.0
    one_wait(host, journal, "C", 1.0);
    frame_at(1.0);
    one_wait(host, journal, "D", 1.0);  // begins after A's second wait
    frame_at(2.0);
    EXPECT_EQ(journal, (Journal{"A 1", "B begins", "C begins", "A 2", "C resumes", "D begins", "B resumes", "A 3",
                                "D resumes"}));
}

TEST_F(SchedulerTest, WaitsReachedByOneFrameResumeInEndTimeOrder) {
    one_wait(host, journal, "late", 0.9);
    one_wait(host, journal, "early", 0.2);
    one_wait(host, journal, "middle", 0.5);
    frame_at(1.0);
    EXPECT_EQ(journal, (Journal{"late begins", "early begins", "middle begins", "early resumes", "middle resumes",
                                "late resumes"}));
}

Sequence outer(SequenceHost& host, Journal& journal) {
    journal.push_back("outer 1");
    // Returns as soon as the inner sequence reaches its wait. The returned `Sequence` is
    // discarded, yet the inner one still resumes later.
    one_wait(host, journal, "inner", 1.0);
    journal.push_back("outer 2");
    co_await Wait{1.0};
    journal.push_back("outer 3");
}

TEST_F(SchedulerTest, ASequenceStartedInsideASliceRunsItsFirstSliceAtOnce) {
    outer(host, journal);
    EXPECT_EQ(journal, (Journal{"outer 1", "inner begins", "outer 2"}));
    frame_at(1.0);
    // The inner wait began first, so it resumes first.
    EXPECT_EQ(journal, (Journal{"outer 1", "inner begins", "outer 2", "inner resumes", "outer 3"}));
}

Sequence starts_in_later_slice(SequenceHost& host, Journal& journal) {
    co_await Wait{0.5};
    journal.push_back("parent resumes");
    one_wait(host, journal, "child", 0);
    journal.push_back("parent ends");
}

// The child's wait of 0 s is already over at 0.5, when it begins, but it is left for the following
// frame. Otherwise a sequence looping on zero waits could keep one frame running for ever.
TEST_F(SchedulerTest, AWaitBegunWhileAFrameRunsWaitsForTheNextFrame) {
    starts_in_later_slice(host, journal);
    frame_at(0.5);
    EXPECT_EQ(journal, (Journal{"parent resumes", "child begins", "parent ends"}));
    frame_at(0.5 + 1.0 / 60);
    EXPECT_EQ(journal.back(), "child resumes");
}

// Throws after its wait, so the exception arises inside `run_due`, unlike that of `fails_at_once`,
// which arises in the starting call.
Sequence fails_after(SequenceHost&, Journal& journal, double seconds) {
    journal.push_back("failing begins");
    co_await Wait{seconds};
    journal.push_back("failing resumes");
    throw NotFound("aucun objet affiché nommé \"Badge\"");
    journal.push_back("never");
}

Sequence fails_at_once(SequenceHost&, Journal& journal) {
    journal.push_back("fails at once");
    throw std::runtime_error("panne");
    // Not reached, but its presence makes this function a coroutine. Without it the exception
    // would go straight to the caller instead of ending a sequence.
    co_return;
}

TEST_F(SchedulerTest, AFailingSliceEndsOnlyItsSequenceAndIsReported) {
    fails_at_once(host, journal);
    journal.push_back("starter goes on");
    fails_after(host, journal, 1.0);
    two_waits(host, journal, "other", 1.0, 1.0);
    // The failing sequence and "other" are due in this same frame, the failing one first, so
    // "other 2" shows that the rest of the frame still runs.
    frame_at(1.0);
    frame_at(2.0);
    frame_at(3.0);
    EXPECT_EQ(journal, (Journal{"fails at once", "starter goes on", "failing begins", "other 1", "failing resumes",
                                "other 2", "other 3"}));
    EXPECT_EQ(failures, (Journal{"Séquence interrompue (séquence) : panne",
                                 "Séquence interrompue (séquence) : aucun objet affiché nommé \"Badge\""}));
    EXPECT_EQ(scheduler.waiting_count(), 0u);
}

TEST_F(SchedulerTest, RepeatingTimerKeepsItsCadenceOverManyFrames) {
    struct Case {
        double first, period;
        int fps;
        int ticks_in_ten_minutes;
    };
    // The counts cover 600 s, both ends included: a first tick at 1.0 and a period of 0.25 give
    // 599 / 0.25 + 1 = 2397.
    for (const Case& c : {Case{0.6, 0.6, 60, 1000}, Case{1.0, 0.25, 60, 2397}, Case{0.6, 0.6, 50, 1000},
                          Case{0, 0.5, 60, 1201}}) {
        SCOPED_TRACE("first " + std::to_string(c.first) + " period " + std::to_string(c.period) + " at " +
                     std::to_string(c.fps) + " fps");
        Scheduler s([](const std::string&) {});
        int ticks = 0;
        s.add_repeating(c.first, c.period, no_object, [&] { ++ticks; });
        // Expected frames come from a multiplication for each tick, so errors adding up from tick
        // to tick would show. Taking off 1e-6 before rounding up keeps a product just above 36
        // from becoming 37; the maximum moves a tick due at 0 to frame 1, the first one.
        std::vector<int> tick_frames, expected_frames;
        double time = 0;
        const int frames = 600 * c.fps;
        for (int frame = 1; frame <= frames; ++frame) {
            time += 1.0 / c.fps;
            s.advance_to(time);
            const int before = ticks;
            s.run_due();
            if (ticks != before) tick_frames.push_back(frame);
            // `tick_frames` notes a frame once however many ticks it had, so a double tick would
            // show only here.
            EXPECT_LE(ticks - before, 1) << "frame " << frame;
        }
        // Tick n is due at first + n × period: it fires in the first frame whose time reaches that.
        for (int n = 0; n < c.ticks_in_ten_minutes; ++n)
            expected_frames.push_back(std::max(1, static_cast<int>(std::lround(std::ceil((c.first + n * c.period) * c.fps - 1e-6)))));
        EXPECT_EQ(tick_frames, expected_frames);
    }
}

TEST_F(SchedulerTest, DroppingAnOwnerDestroysItsWaitsAndTimersOnly) {
    SequenceHost mine(scheduler, 7);
    SequenceHost theirs(scheduler, 8);
    one_wait(mine, journal, "mine", 1.0);
    one_wait(theirs, journal, "theirs", 1.0);
    int ticks = 0;
    // Timers take their owner's id directly, whereas a sequence gets it from its host. Left in
    // place, this one would have been due by the frame at 1.0.
    scheduler.add_repeating(0.5, 0.5, 7, [&] { ++ticks; });
    scheduler.drop_if([](ObjectId owner) { return owner == 7; });
    frame_at(1.0);
    EXPECT_EQ(journal, (Journal{"mine begins", "theirs begins", "theirs resumes"}));
    EXPECT_EQ(ticks, 0);
    // "theirs" has finished, and a repeating timer that was merely silenced would still have a due
    // time.
    EXPECT_FALSE(scheduler.next_due().has_value());
}

} // namespace
} // namespace pediachir
