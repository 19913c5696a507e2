#include "VestrelCore/Networking/NetworkReachability.h"

#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

namespace hvk {

namespace {

/// A started monitor and the statuses it reports. The update handler only reaches the subject
/// it lives beside, and the monitor stops before either is destroyed.
struct StartedMonitor {
    explicit StartedMonitor(std::shared_ptr<SimulatedNetwork> network)
        : monitor(std::move(network)) {}
    ~StartedMonitor() { monitor.cancel(); }
    NWPathMonitor monitor;
    PassthroughSubject<ReachabilityStatus, Never> statuses;
};

} // namespace

ReachabilityStatus reachabilityStatus(const NWPath& path) {
    if (path.status == NWPathStatus::satisfied &&
        (path.usesInterfaceType(NWInterfaceType::wifi) || path.usesInterfaceType(NWInterfaceType::cellular)))
        return ReachabilityStatus::reachable;
    return ReachabilityStatus::unreachable;
}

ReachabilityPublisher::ReachabilityPublisher(std::shared_ptr<SimulatedNetwork> network,
                                             SchedulerPtr mainQueue)
    : network_(std::move(network))
    , mainQueue_(mainQueue ? std::move(mainQueue) : MainQueue::scheduler()) {}

const std::shared_ptr<ReachabilityPublisher>& ReachabilityPublisher::shared() {
    static const auto publisher = std::make_shared<ReachabilityPublisher>();
    return publisher;
}

AnyPublisher<ReachabilityStatus, Never> ReachabilityPublisher::statusPublisher() const {
    auto started = std::make_shared<StartedMonitor>(network_);
    started->monitor.pathUpdateHandler = [statuses = &started->statuses](const NWPath& path) {
        statuses->send(reachabilityStatus(path));
    };
    if (!started->monitor.start(mainQueue_))
        return Just(ReachabilityStatus::unknown);
    // Each subscription holds the monitor through its stage, so it runs while anybody listens.
    return AnyPublisher<ReachabilityStatus, Never>::create(
        [started](SubscriberPtr<ReachabilityStatus, Never> subscriber) {
            started->statuses.map([started](const ReachabilityStatus& status) { return status; })
                .subscribe(std::move(subscriber));
        });
}

AnyPublisher<ReachabilityStatus, Never> MockReachabilityPublisher::statusPublisher() const {
    return Just(ReachabilityStatus::unknown);
}

} // namespace hvk
