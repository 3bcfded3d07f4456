#pragma once

#include "coroutine_compat.hpp"
#include "types.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

class Scheduler;

// What a timed sequence waits for: `co_await Wait{4.0}`.
struct Wait {
    double seconds;
};

// A timed sequence: a coroutine that starts eagerly (its first slice runs
// inside the call that starts it) and resumes after each Wait in the first
// frame whose time has reached the wait's end. The frame is owned by the
// scheduler while it waits and destroys itself when it ends, so the handle
// object returned to the starter carries nothing: starters simply go on.
//
// A coroutine returning Sequence must take, as its first parameter or as its
// object, something that exposes `Scheduler& scheduler()` and `ObjectId
// owner_id()`: a component, or a SequenceHost in tests.
class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler{};
        ObjectId owner{};
        std::string owner_label;

        template <class Host, class... Args>
        explicit promise_type(Host& host, Args&...)
            : scheduler(&host.scheduler()), owner(host.owner_id()), owner_label(host.sequence_label()) {}

        Sequence get_return_object() noexcept { return {}; }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        struct WaitAwaiter {
            Scheduler* scheduler;
            ObjectId owner;
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h);
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait w) { return {scheduler, owner, w.seconds}; }
    };
};

// Due waits, repeating timers and delayed removals, in one min-heap keyed by
// (due time, order in which the wait began): when several are due by one frame
// they run in that order. Work scheduled while a pass runs waits for the next
// pass, so nothing fires twice in one frame.
class Scheduler {
public:
    using Callback = std::function<void()>;
    using FailureReport = std::function<void(const std::string&)>;

    explicit Scheduler(FailureReport report) : report_(std::move(report)) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    [[nodiscard]] double now() const { return now_; }

    // Moves the clock at the start of a frame; waits begun during the frame
    // count from this time.
    void advance_to(double time) { now_ = time; }
    // Runs everything due by now.
    void run_due();

    void add_wait(double seconds, coro::coroutine_handle<> h, ObjectId owner);
    // Calls `tick` after `first` seconds and then every `period` seconds until
    // its owner's objects are dropped.
    void add_repeating(double first, double period, ObjectId owner, Callback tick);
    void add_once(double seconds, ObjectId owner, Callback action);

    // Discards waiting sequences and timers whose owner fails `keep`.
    void drop_if(const std::function<bool(ObjectId)>& drop);
    void drop_all();

    [[nodiscard]] std::size_t waiting_count() const { return heap_.size(); }
    // When the next wait or timer is due, if any: lets an idle loop sleep until then.
    [[nodiscard]] std::optional<double> next_due() const {
        if (heap_.empty()) return std::nullopt;
        return heap_.front().due;
    }

    void report_failure(const std::string& what) { report_(what); }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        ObjectId owner;
        coro::coroutine_handle<> sequence;  // or, when null, a timer:
        double period;                      // > 0 for a repeating timer
        Callback action;
    };
    static bool later(const Entry& a, const Entry& b);
    void push(Entry e);
    void destroy(Entry& e);

    std::vector<Entry> heap_;
    std::uint64_t next_order_{0};
    double now_{0};
    FailureReport report_;
};

// Lets free functions and tests run sequences without a component.
class SequenceHost {
public:
    explicit SequenceHost(Scheduler& s, ObjectId owner = no_object) : scheduler_(s), owner_(owner) {}
    Scheduler& scheduler() { return scheduler_; }
    ObjectId owner_id() const { return owner_; }
    std::string sequence_label() const { return "séquence"; }

private:
    Scheduler& scheduler_;
    ObjectId owner_;
};

} // namespace pediachir
