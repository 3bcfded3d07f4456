#include "scheduler.hpp"

#include "not_found.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

namespace pediachir {

namespace {
// Frames advance by sums of 1/60 s, which land a hair before or after the
// nominal time. Due times are kept on a microsecond grid, so waits that end
// together in game time compare equal and keep the order they began in; a
// frame within half a step of a due time reaches it (a wait of 0.6 s ends in frame 36).
constexpr double grid_step = 1e-6;
constexpr double time_epsilon = grid_step / 2;

double on_grid(double time) { return std::round(time / grid_step) * grid_step; }
} // namespace

void Sequence::promise_type::unhandled_exception() {
    std::string why;
    try {
        throw;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "erreur inconnue";
    }
    scheduler->report_failure("Séquence interrompue (" + owner_label + ") : " + why);
}

void Sequence::promise_type::WaitAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) {
    scheduler->add_wait(seconds, h, owner);
}

Scheduler::~Scheduler() { drop_all(); }

bool Scheduler::later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

void Scheduler::push(Entry e) {
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::add_wait(double seconds, coro::coroutine_handle<> h, ObjectId owner) {
    push({on_grid(now_ + seconds), next_order_++, owner, h, 0, {}});
}

void Scheduler::add_repeating(double first, double period, ObjectId owner, Callback tick) {
    push({on_grid(now_ + first), next_order_++, owner, {}, period, std::move(tick)});
}

void Scheduler::add_once(double seconds, ObjectId owner, Callback action) {
    push({on_grid(now_ + seconds), next_order_++, owner, {}, 0, std::move(action)});
}

void Scheduler::run_due() {
    const double time = now_;
    const std::uint64_t pass_start = next_order_;
    std::vector<Entry> deferred;
    while (!heap_.empty() && heap_.front().due <= time + time_epsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.order >= pass_start) {
            deferred.push_back(std::move(e));
            continue;
        }
        if (e.sequence) {
            e.sequence.resume();  // failures end inside the coroutine itself
            continue;
        }
        if (e.period > 0) {
            Entry next{on_grid(e.due + e.period), next_order_++, e.owner, {}, e.period, e.action};
            push(std::move(next));
        }
        try {
            e.action();
        } catch (const std::exception& ex) {
            report_(std::string("Minuterie interrompue : ") + ex.what());
        }
    }
    for (auto& e : deferred) push(std::move(e));
}

void Scheduler::destroy(Entry& e) {
    if (e.sequence) e.sequence.destroy();
}

void Scheduler::drop_if(const std::function<bool(ObjectId)>& drop) {
    std::vector<Entry> kept;
    std::vector<Entry> dropped;
    for (auto& e : heap_) (drop(e.owner) ? dropped : kept).push_back(std::move(e));
    heap_ = std::move(kept);
    std::make_heap(heap_.begin(), heap_.end(), later);
    // Destroying a frame may run destructors of its locals; do it once the heap is whole.
    for (auto& e : dropped) destroy(e);
}

void Scheduler::drop_all() {
    drop_if([](ObjectId) { return true; });
}

} // namespace pediachir
