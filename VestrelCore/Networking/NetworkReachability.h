#pragma once
// Whether the device can reach the network at all, as a publisher of a three-valued status.
// `unknown` means no monitor could be started (or, in a consumer's state, nothing heard yet).
#include "dispatch/Scheduler.h"
#include "net/NWPathMonitor.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <memory>

namespace hvk {

enum class ReachabilityStatus { reachable, unreachable, unknown };

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual AnyPublisher<ReachabilityStatus, Never> statusPublisher() const = 0;
};

/// Every read of `statusPublisher` starts a monitor of its own, which lives as long as the
/// publisher and its subscriptions. Statuses arrive on the main queue: the first reading after
/// the start, then every change (also one that maps to the same status).
class ReachabilityPublisher final : public NetworkReachability, public ObservableObject {
public:
    /// `mainQueue` none: the main queue.
    explicit ReachabilityPublisher(std::shared_ptr<SimulatedNetwork> network = SimulatedNetwork::shared(),
                                   SchedulerPtr mainQueue = nullptr);
    static const std::shared_ptr<ReachabilityPublisher>& shared();

    AnyPublisher<ReachabilityStatus, Never> statusPublisher() const override;

private:
    std::shared_ptr<SimulatedNetwork> network_;
    SchedulerPtr mainQueue_;
};

/// One `unknown`, then finished, at once on subscription.
class MockReachabilityPublisher final : public NetworkReachability, public ObservableObject {
public:
    AnyPublisher<ReachabilityStatus, Never> statusPublisher() const override;
};

class AnyNetworkReachability final : public NetworkReachability, public ObservableObject {
public:
    explicit AnyNetworkReachability(std::shared_ptr<const NetworkReachability> networkReachability)
        : networkReachability_(std::move(networkReachability)) {}

    const std::shared_ptr<const NetworkReachability>& networkReachability() const {
        return networkReachability_;
    }
    /// The wrapped value's publisher, read anew at each access.
    AnyPublisher<ReachabilityStatus, Never> statusPublisher() const override {
        return networkReachability_->statusPublisher();
    }

private:
    const std::shared_ptr<const NetworkReachability> networkReachability_;
};

/// The status of a path: reachable over Wi-Fi or cellular, else unreachable.
ReachabilityStatus reachabilityStatus(const NWPath& path);

} // namespace hvk
