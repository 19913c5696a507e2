#pragma once
// The two actions that change which contract the next login is for: adding a contract and switching
// to another one. Both force a new login without the logged-out screen.
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class AuthenticationProtocol;
class ContractStorageProtocol;
class ContractManager;

struct ContractUtils {
    ContractUtils() = delete;

    /// Resolved from the shared container on first use, then kept.
    static std::shared_ptr<AuthenticationProtocol>& authClient();
    static std::shared_ptr<ContractStorageProtocol>& contractStorage();
    static std::shared_ptr<ContractManager>& contractManager();
    /// Sets the services in place of the container's (tests, previews).
    static void setServices(std::shared_ptr<AuthenticationProtocol> authClient,
                            std::shared_ptr<ContractStorageProtocol> contractStorage,
                            std::shared_ptr<ContractManager> contractManager);
    /// Every switch's subscription; never emptied while the process runs.
    static CancellableSet& cancellables();
    /// Where a switch is applied once the contracts are synchronised: the main queue unless set.
    static SchedulerPtr& scheduler();

    /// Logout state `forcedLogout` and multi-contract state `addContract`; navigates nowhere.
    static void addContract();
    /// Synchronises the contracts, then (whether that worked or not) forces a new login and makes
    /// the contract with `id` current when it is among the other contracts; otherwise the device is
    /// left without a current contract and a plain login follows. `onApplied` runs right after, on
    /// the same queue.
    static void switchContract(std::optional<std::string> id, std::function<void()> onApplied = nullptr);

    /// Forgets the resolved services, the scheduler and the subscriptions (tests).
    static void reset();
};

} // namespace hvk
