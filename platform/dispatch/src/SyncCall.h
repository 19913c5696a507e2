#pragma once
// Runs work on a queue and waits for it; work already on that queue runs inline, so a queue
// never waits on itself.
#include <functional>
#include <future>

namespace hvk::detail {

template <class Enqueue> void runAndWait(bool onQueue, Enqueue&& enqueue, std::function<void()>& work) {
    if (onQueue) {
        work();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    enqueue([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

} // namespace hvk::detail
