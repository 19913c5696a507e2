#pragma once
// Network reachability. `SimulatedNetwork` is the device's network as the device shell sets it
// (on or off, Wi-Fi or cellular); `NWPathMonitor` reports its path and every change of it.
#include "dispatch/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace hvk {

enum class NWPathStatus { satisfied, unsatisfied, requiresConnection };
enum class NWInterfaceType { none, wifi, cellular };

struct NWPath {
    NWPathStatus status = NWPathStatus::satisfied;
    NWInterfaceType interfaceType = NWInterfaceType::wifi;

    bool usesInterfaceType(NWInterfaceType type) const { return interfaceType == type; }
    bool operator==(const NWPath&) const = default;
};

class SimulatedNetwork {
public:
    using Observer = std::function<void(const NWPath&)>;

    SimulatedNetwork() = default;
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

    /// The device's network; starts connected over Wi-Fi.
    static std::shared_ptr<SimulatedNetwork> shared();

    NWPath currentPath() const;
    void setPath(NWPath path);
    /// Off: unsatisfied without interface. On: satisfied over `interfaceType`.
    void setConnected(bool connected, NWInterfaceType interfaceType = NWInterfaceType::wifi);
    bool isConnected() const { return currentPath().status == NWPathStatus::satisfied; }

    /// While false, monitors fail to start (as when the platform cannot create one).
    void setMonitorsAvailable(bool available);
    bool monitorsAvailable() const;

    /// Called on the thread that changes the path. Returns a token for `removeObserver`.
    std::uint64_t addObserver(Observer observer);
    void removeObserver(std::uint64_t token);

private:
    struct State;
    std::shared_ptr<State> state_ = makeState();
    static std::shared_ptr<State> makeState();
};

class NWPathMonitor {
public:
    explicit NWPathMonitor(std::shared_ptr<SimulatedNetwork> network = SimulatedNetwork::shared());
    ~NWPathMonitor();
    NWPathMonitor(const NWPathMonitor&) = delete;
    NWPathMonitor& operator=(const NWPathMonitor&) = delete;

    /// Set before `start`. Runs on the start queue: once with the path at the start, then at
    /// every change.
    std::function<void(const NWPath&)> pathUpdateHandler;

    /// False when no monitor can run (see `SimulatedNetwork::setMonitorsAvailable`).
    bool start(SchedulerPtr queue);
    /// No handler runs after `cancel` returns when called on the start queue; idempotent.
    void cancel();
    NWPath currentPath() const;

private:
    struct Shared;
    std::shared_ptr<SimulatedNetwork> network_;
    std::shared_ptr<Shared> shared_;
    std::uint64_t token_ = 0;
};

} // namespace hvk
