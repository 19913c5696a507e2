/*
 * Simulates a network's connection state and reports its changes to monitors. A change is stored
 * under the network's mutex and then passed to a copy of the observer list. Each started monitor
 * is one such observer, which forwards the path to the queue given at start. The part a monitor
 * shares with its queued deliveries outlives it and carries the cancelled flag.
 */
#include "net/NWPathMonitor.h"

#include <map>
#include <mutex>

namespace hvk {

struct SimulatedNetwork::State {
    mutable std::mutex mutex;
    NWPath path;
    bool monitorsAvailable = true;
    // Starts at 1 because a monitor uses token 0 to mean that it is not registered.
    std::uint64_t nextToken = 1;
    std::map<std::uint64_t, Observer> observers;
};

std::shared_ptr<SimulatedNetwork::State> SimulatedNetwork::makeState() {
    return std::make_shared<State>();
}

std::shared_ptr<SimulatedNetwork> SimulatedNetwork::shared() {
    static auto network = std::make_shared<SimulatedNetwork>();
    return network;
}

NWPath SimulatedNetwork::currentPath() const {
    std::lock_guard lock(state_->mutex);
    return state_->path;
}

void SimulatedNetwork::setPath(NWPath path) {
    std::vector<Observer> toNotify;
    {
        std::lock_guard lock(state_->mutex);
        state_->path = path;
        for (const auto& [token, observer] : state_->observers)
            toNotify.push_back(observer);
    }
    // Called without the mutex, so that an observer may read the path or add and remove observers
    // without deadlocking.
    for (const auto& observer : toNotify)
        observer(path);
}

void SimulatedNetwork::setConnected(bool connected, NWInterfaceType interfaceType) {
    setPath(connected ? NWPath{NWPathStatus::satisfied, interfaceType}
                      : NWPath{NWPathStatus::unsatisfied, NWInterfaceType::none});
}

void SimulatedNetwork::setMonitorsAvailable(bool available) {
    std::lock_guard lock(state_->mutex);
    state_->monitorsAvailable = available;
}

bool SimulatedNetwork::monitorsAvailable() const {
    std::lock_guard lock(state_->mutex);
    return state_->monitorsAvailable;
}

std::uint64_t SimulatedNetwork::addObserver(Observer observer) {
    std::lock_guard lock(state_->mutex);
    auto token = state_->nextToken++;
    state_->observers.emplace(token, std::move(observer));
    return token;
}

void SimulatedNetwork::removeObserver(std::uint64_t token) {
    std::lock_guard lock(state_->mutex);
    state_->observers.erase(token);
}

/// What the monitor and its queued deliveries share, so that a cancelled monitor delivers nothing.
struct NWPathMonitor::Shared {
    std::mutex mutex;
    bool cancelled = false;
    std::function<void(const NWPath&)> handler;
    SchedulerPtr queue;

    void deliver(std::shared_ptr<Shared> self, NWPath path) {
        SchedulerPtr target;
        {
            std::lock_guard lock(mutex);
            if (cancelled || !queue)
                return;
            target = queue;
        }
        // The cancelled flag is tested again when the queued work runs, since the monitor may be
        // cancelled in between. The handler is copied and called outside the lock, so it may
        // itself cancel the monitor.
        target->schedule([self = std::move(self), path] {
            std::function<void(const NWPath&)> handler;
            {
                std::lock_guard lock(self->mutex);
                if (self->cancelled)
                    return;
                handler = self->handler;
            }
            if (handler)
                handler(path);
        });
    }
};

NWPathMonitor::NWPathMonitor(std::shared_ptr<SimulatedNetwork> network)
    : network_(network ? std::move(network) : SimulatedNetwork::shared())
    , shared_(std::make_shared<Shared>()) {}

NWPathMonitor::~NWPathMonitor() {
    cancel();
}

bool NWPathMonitor::start(SchedulerPtr queue) {
    if (!queue || token_ != 0 || !network_->monitorsAvailable())
        return false;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->cancelled)
            return false;
        // The handler is copied here, so assigning another one after the start has no effect on
        // deliveries.
        shared_->handler = pathUpdateHandler;
        shared_->queue = std::move(queue);
    }
    // Registers before sending the current path: a change between the two steps is then reported,
    // at worst twice, instead of being lost. The observer holds the shared part, not the monitor.
    token_ = network_->addObserver([shared = shared_](const NWPath& path) { shared->deliver(shared, path); });
    shared_->deliver(shared_, network_->currentPath());
    return true;
}

void NWPathMonitor::cancel() {
    if (token_ != 0)
        network_->removeObserver(token_);
    token_ = 0;
    std::lock_guard lock(shared_->mutex);
    // Cancelling is final: start refuses a monitor once this flag is set.
    shared_->cancelled = true;
}

NWPath NWPathMonitor::currentPath() const {
    return network_->currentPath();
}

} // namespace hvk
