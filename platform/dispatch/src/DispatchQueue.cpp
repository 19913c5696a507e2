/*
 * Each queue posts to its own strand, which keeps its items in order and apart, while all strands
 * share one pool of four threads. Delayed work reaches the same strand through an Asio timer. A
 * synchronous call posts and waits, or runs inline when already on the strand.
 */
#include "dispatch/DispatchQueue.h"

#include "AsioTimer.h"
#include "SyncCall.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

namespace hvk {

namespace asio = boost::asio;

namespace {
// Shared by every serial queue. Never destroyed, so that a queue kept in a static object can
// still post while the program exits.
asio::thread_pool& workerPool() {
    static auto* pool = new asio::thread_pool(4);
    return *pool;
}
// Shared by all queues, so instants from different queues can be compared.
const auto processEpoch = std::chrono::steady_clock::now();
} // namespace

struct DispatchQueue::Impl {
    asio::strand<asio::thread_pool::executor_type> strand = asio::make_strand(workerPool().get_executor());
};

std::shared_ptr<DispatchQueue> DispatchQueue::make(std::string label) {
    return std::make_shared<DispatchQueue>(std::move(label));
}

DispatchQueue::DispatchQueue(std::string label)
    : label_(std::move(label))
    , impl_(std::make_unique<Impl>()) {}
DispatchQueue::~DispatchQueue() = default;

void DispatchQueue::async(std::function<void()> work) {
    asio::post(impl_->strand, std::move(work));
}

ScheduledTask DispatchQueue::asyncAfter(Duration delay, std::function<void()> work) {
    return detail::startAsioTimer(impl_->strand, delay, std::move(work));
}

void DispatchQueue::sync(std::function<void()> work) {
    // Waiting on the queue's own strand would block the very item that must finish first, hence
    // the isCurrent check.
    detail::runAndWait(
        isCurrent(), [this](std::function<void()> job) { async(std::move(job)); }, work);
}

bool DispatchQueue::isCurrent() const {
    return impl_->strand.running_in_this_thread();
}

Scheduler::Instant DispatchQueue::now() const {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now() - processEpoch);
}

} // namespace hvk
