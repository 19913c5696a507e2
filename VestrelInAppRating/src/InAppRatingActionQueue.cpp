#include "InAppRatingActionQueue.h"

#include <utility>

namespace hvk {

InAppRatingActionQueue::InAppRatingActionQueue(std::shared_ptr<DispatchQueue> queue)
    : queue_(std::move(queue)) {}

InAppRatingActionQueue::~InAppRatingActionQueue() {
    end();
}

Scheduler::Action InAppRatingActionQueue::guarded(Action action) const {
    return [ended = ended_, action = std::move(action)] {
        if (!ended->load())
            action();
    };
}

void InAppRatingActionQueue::schedule(Action action) {
    if (!hasEnded())
        queue_->async(guarded(std::move(action)));
}

ScheduledTask InAppRatingActionQueue::schedule(Duration delay, Action action) {
    if (hasEnded())
        return {};
    return queue_->asyncAfter(delay, guarded(std::move(action)));
}

void InAppRatingActionQueue::end() {
    ended_->store(true);
    // Serial: once this empty action has run, the one that ran before it has finished, and every
    // later one sees the end and does nothing.
    if (!queue_->isCurrent())
        queue_->sync([] {});
}

} // namespace hvk
