#pragma once
// Where the recipient view models send their calls and deliver the answers: the payments client
// (none: the module's client, resolved at each load) and the queue of their loaders and timers
// (the main queue; tests pass a virtual clock).
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "dispatch/MainQueue.h"
#include "dispatch/Scheduler.h"

#include <memory>

namespace hvk {

struct VeslApiPaymentsProtocol;

struct RecipientLoaders {
    std::shared_ptr<const VeslApiPaymentsProtocol> api;
    SchedulerPtr scheduler = MainQueue::scheduler();

    /// The client of one load; none when the module has none registered.
    std::shared_ptr<const VeslApiPaymentsProtocol> client() const;

    /// No delay, no debounce, the default request timeout, no retries, this scheduler.
    template <class Configuration> Configuration configuration() const {
        Configuration configuration;
        configuration.delay = Scheduler::Duration(0);
        configuration.debounce = Scheduler::Duration(0);
        configuration.timeout = defaultTimeout();
        configuration.retries = 0;
        configuration.scheduler = scheduler;
        return configuration;
    }
};

} // namespace hvk
