#pragma once
// SIGINT and SIGTERM end the process cleanly: they are blocked in every thread and received by a
// thread of their own with sigwait, which then calls the handler (so the handler may do anything).
#include <atomic>
#include <functional>
#include <thread>

namespace hvk {

class ShutdownSignals {
public:
    /// Blocks the signals in the calling thread and so in every thread it starts afterwards; call
    /// it before any other thread exists.
    static void blockInThisThread();

    /// Starts the waiting thread; `onSignal` runs on it once, with the signal number.
    explicit ShutdownSignals(std::function<void(int)> onSignal);
    /// Ends the waiting thread, whether or not a signal came.
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

private:
    std::atomic<bool> received_{false};
    std::thread waiter_;
};

} // namespace hvk
