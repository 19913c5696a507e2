#pragma once
// A scheduler on virtual time for tests: nothing runs until the test advances the clock.
// Actions due at the same instant run in the order they were scheduled.
#include "dispatch/Scheduler.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace hvk {

class TestScheduler final : public Scheduler {
public:
    TestScheduler()
        : state_(std::make_shared<State>()) {}

    Instant now() const override;
    void schedule(Action action) override;
    ScheduledTask schedule(Duration delay, Action action) override;

    /// Moves the clock forward by `interval`, running every action due up to the new time,
    /// including actions scheduled while advancing.
    void advance(Duration interval);
    /// Runs what is due now (also actions that those schedule for now).
    void advance() { advance(Duration::zero()); }
    /// Runs everything, moving the clock to each action's time, until nothing is scheduled.
    /// Gives up after `maxActions` so that a self-rescheduling timer cannot hang a test.
    void run(std::size_t maxActions = 1'000'000);

    std::size_t pendingCount() const;

private:
    using Key = std::pair<Instant, std::uint64_t>;
    struct State {
        mutable std::mutex mutex;
        Instant now{0};
        std::uint64_t nextSequence = 0;
        std::map<Key, Action> actions;
    };
    Key enqueue(Instant due, Action action);
    /// Takes the earliest action due at or before `limit`, moving the clock to its time.
    bool runNext(Instant limit);

    std::shared_ptr<State> state_;
};

} // namespace hvk
