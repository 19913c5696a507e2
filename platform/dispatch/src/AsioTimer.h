#pragma once
// A one-shot Asio timer behind a `ScheduledTask`. Cancelling is safe from any thread: the
// timer itself is only touched on its executor.
#include "dispatch/Scheduler.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <memory>

namespace hvk::detail {

template <class Executor>
ScheduledTask startAsioTimer(const Executor& executor, Scheduler::Duration delay,
                             std::function<void()> work) {
    struct TimerState {
        explicit TimerState(const Executor& executor)
            : timer(executor) {}
        boost::asio::steady_timer timer;
        std::atomic<bool> cancelled{false};
    };
    auto state = std::make_shared<TimerState>(executor);
    state->timer.expires_after(delay);
    state->timer.async_wait([state, work = std::move(work)](const boost::system::error_code& error) {
        if (error || state->cancelled.load())
            return;
        work();
    });
    return ScheduledTask([weak = std::weak_ptr<TimerState>(state), executor] {
        auto state = weak.lock();
        if (!state)
            return;
        state->cancelled.store(true);
        boost::asio::post(executor, [state] { state->timer.cancel(); });
    });
}

} // namespace hvk::detail
