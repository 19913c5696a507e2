#pragma once
// The state of the contract list: the current and the other contracts of this device, loaded from
// the container's `ContractManagementProvider` at each load, the removal of another contract with
// the banner that reports it, and the requests to add a contract or switch to another, whose
// loading overlay ends 1.5 seconds later whatever the route did.
#include "VestrelAuthenticationCore/Contracts/ContractManagementProvider.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/StatusBannerKind.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ContractListViewModel : public ObservableObject {
public:
    using ContractsProvider = Provider<Void, ContractsOfDevice>;
    using RemoveContractProvider = Provider<Contract, Void>;

    struct RemoveContractBanner {
        StatusBannerKind kind;
        std::string title;
        friend bool operator==(const RemoveContractBanner&, const RemoveContractBanner&) = default;
    };

    static constexpr std::chrono::milliseconds loadingResetDelay{1500};

    /// Starts the first load. `scheduler`: the providers' and the loading reset's; the main queue
    /// unless given (tests give virtual time).
    explicit ContractListViewModel(SchedulerPtr scheduler = nullptr);
    ~ContractListViewModel() override;

    Published<std::optional<ContractsOfDevice>> contracts{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<bool> isEditing{this, false};
    /// The full name of the contract whose removal was asked for last; empty without one.
    Published<std::string> removedContractName{this, std::string()};
    Published<std::optional<RemoveContractBanner>> removeContractBanner{this, std::nullopt};
    /// The failure of the last contract load; a failed removal never sets it.
    Published<std::optional<Error>> error{this, std::nullopt};
    CancellableSet cancellables;

    const std::shared_ptr<ContractsProvider> contractsProvider;
    const std::shared_ptr<RemoveContractProvider> removeContractProvider;

    /// The other contracts of the last load; none before it.
    std::vector<Contract> otherContracts() const;

    void addContract();
    /// An id that cannot travel in the route unchanged (not UTF-8) requests nothing.
    void switchContract(const Contract& contract);
    void removeContract(const Contract& contract);

private:
    void observeContracts();
    void observeRemoval();
    void observeLoading();
    void resetLoadingAfterDelay();

    SchedulerPtr scheduler_;
};

} // namespace hvk
