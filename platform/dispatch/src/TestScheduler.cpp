/*
 * Keeps a virtual clock and a map of actions ordered by due time and then by sequence number, so
 * nothing runs until a caller pumps it. Scheduling and cancelling change the map under the state's
 * mutex. Both ways of pumping go through runNext, which takes out the earliest action and calls it
 * after unlocking.
 */
#include "dispatch/TestScheduler.h"

#include <algorithm>

namespace hvk {

Scheduler::Instant TestScheduler::now() const {
    std::lock_guard lock(state_->mutex);
    return state_->now;
}

TestScheduler::Key TestScheduler::enqueue(Instant due, Action action) {
    std::lock_guard lock(state_->mutex);
    // A due time in the past is raised to the current time, so the clock never has to go back; the
    // sequence number keeps equal due times in scheduling order.
    Key key{std::max(due, state_->now), state_->nextSequence++};
    state_->actions.emplace(key, std::move(action));
    return key;
}

void TestScheduler::schedule(Action action) {
    enqueue(now(), std::move(action));
}

ScheduledTask TestScheduler::schedule(Duration delay, Action action) {
    auto key = enqueue(now() + std::max(delay, Duration::zero()), std::move(action));
    // Holding the state weakly makes a cancel after the state is gone do nothing.
    return ScheduledTask([weak = std::weak_ptr<State>(state_), key] {
        auto state = weak.lock();
        if (!state)
            return;
        Action removed;
        {
            std::lock_guard lock(state->mutex);
            auto found = state->actions.find(key);
            if (found == state->actions.end())
                return;
            removed = std::move(found->second);
            state->actions.erase(found);
        }
        // `removed` is destroyed here, outside the lock: its captures may cancel other work.
    });
}

bool TestScheduler::runNext(Instant limit) {
    Action action;
    {
        std::lock_guard lock(state_->mutex);
        auto first = state_->actions.begin();
        if (first == state_->actions.end() || first->first.first > limit)
            return false;
        state_->now = std::max(state_->now, first->first.first);
        // Moved out and erased before the call, so the action itself can schedule or cancel
        // without meeting a held mutex.
        action = std::move(first->second);
        state_->actions.erase(first);
    }
    action();
    return true;
}

void TestScheduler::advance(Duration interval) {
    auto target = now() + std::max(interval, Duration::zero());
    while (runNext(target)) {
    }
    // Covers the rest of the interval: if the last action ran at 1s and the target is 3s, the
    // clock still ends at 3s.
    std::lock_guard lock(state_->mutex);
    state_->now = std::max(state_->now, target);
}

void TestScheduler::run(std::size_t maxActions) {
    for (std::size_t count = 0; count < maxActions && runNext(Instant::max()); ++count) {
    }
}

std::size_t TestScheduler::pendingCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->actions.size();
}

} // namespace hvk
