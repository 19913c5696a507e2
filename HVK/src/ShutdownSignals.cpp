#include "ShutdownSignals.h"

#include <csignal>
#include <pthread.h>
#include <system_error>

namespace hvk {

namespace {
sigset_t shutdownSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
// Blocked before any constructor runs, the libraries' too: a signal that comes while the program
// starts waits for the thread that receives it, and no thread a library starts early takes it.
void blockAtStart(int, char**, char**) {
    const sigset_t set = shutdownSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const blockAtStartEntry)(int, char**,
                                                                              char**) = blockAtStart;

} // namespace

void ShutdownSignals::blockInThisThread() {
    const sigset_t set = shutdownSignals();
    if (int error = pthread_sigmask(SIG_BLOCK, &set, nullptr); error != 0)
        throw std::system_error(error, std::generic_category(), "cannot block the shutdown signals");
}

ShutdownSignals::ShutdownSignals(std::function<void(int)> onSignal)
    : waiter_([this, onSignal = std::move(onSignal)] {
        const sigset_t set = shutdownSignals();
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            return;
        const bool wokenByDestructor = received_.exchange(true);
        if (!wokenByDestructor)
            onSignal(signal);
    }) {}

ShutdownSignals::~ShutdownSignals() {
    // Nothing came: wake the waiter with a signal aimed at that thread alone.
    if (!received_.exchange(true))
        pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
}

} // namespace hvk
