#pragma once
// The secure-mail client that the mailbox, list and details screens call when their creator gives
// no calls of its own, and a helper that makes their loaders with the loading rules of these
// screens (no delay, debounce or retries, the configured time-out).
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"

#include <memory>

namespace hvk {

struct VeslApiSecureMailProtocol;

/// Resolved from the dependency container at each call, so a test's registration is what it finds.
std::shared_ptr<VeslApiSecureMailProtocol> secureMailScreensApi();

template <class P>
std::shared_ptr<P> makeSecureMailProvider(const SchedulerPtr& scheduler, typename P::Processor processor) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(configuration, std::move(processor));
}

} // namespace hvk
