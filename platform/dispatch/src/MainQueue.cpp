#include "dispatch/MainQueue.h"

#include "AsioTimer.h"
#include "SyncCall.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <atomic>
#include <thread>

namespace hvk {

namespace asio = boost::asio;

namespace {
// Taken while the program starts, before any other thread exists: the main queue belongs to the
// process's main thread even when another thread happens to touch it first.
const std::thread::id processMainThread = std::this_thread::get_id();
} // namespace

struct MainQueue::Impl {
    // No hint that one thread runs it: with that hint, work a handler posts waits in the thread's
    // own list until the handler returns, and work another thread posts meanwhile runs first,
    // so a network answer overtook the render its request came after.
    asio::io_context context;
    std::atomic<std::thread::id> mainThread{processMainThread};
    std::atomic<bool> stopRequested{false};
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();

    // Prepares the loop for a new round of pumping on the calling thread.
    void beginPumping() {
        mainThread.store(std::this_thread::get_id());
        context.restart();
    }
};

MainQueue::MainQueue()
    : impl_(std::make_unique<Impl>()) {}
MainQueue::~MainQueue() = default;

// Never destroyed: handlers and timers of other static objects may still refer to it at exit.
SchedulerPtr MainQueue::scheduler() {
    static auto* queue = new std::shared_ptr<MainQueue>(new MainQueue());
    return *queue;
}
MainQueue& MainQueue::shared() {
    static auto* queue = static_cast<MainQueue*>(scheduler().get());
    return *queue;
}

void MainQueue::async(std::function<void()> work) {
    asio::post(impl_->context, std::move(work));
}

ScheduledTask MainQueue::asyncAfter(Duration delay, std::function<void()> work) {
    return detail::startAsioTimer(impl_->context.get_executor(), delay, std::move(work));
}

void MainQueue::sync(std::function<void()> work) {
    detail::runAndWait(
        isCurrent(), [this](std::function<void()> job) { async(std::move(job)); }, work);
}

bool MainQueue::isCurrent() const {
    return impl_->mainThread.load() == std::this_thread::get_id();
}

void MainQueue::run() {
    impl_->beginPumping();
    // A stop() that came before run() still ends this run.
    if (impl_->stopRequested.exchange(false))
        return;
    auto guard = asio::make_work_guard(impl_->context);
    impl_->context.run();
    impl_->stopRequested.store(false);
}

void MainQueue::stop() {
    impl_->stopRequested.store(true);
    impl_->context.stop();
}

std::size_t MainQueue::runUntilIdle(std::size_t maxHandlers) {
    impl_->beginPumping();
    std::size_t count = 0;
    while (count < maxHandlers && impl_->context.poll_one() > 0)
        ++count;
    return count;
}

std::size_t MainQueue::runFor(Duration duration) {
    impl_->beginPumping();
    if (impl_->stopRequested.exchange(false))
        return 0;
    auto guard = asio::make_work_guard(impl_->context);
    auto count = impl_->context.run_for(duration);
    impl_->stopRequested.store(false);
    return count;
}

Scheduler::Instant MainQueue::now() const {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now() - impl_->epoch);
}

} // namespace hvk
