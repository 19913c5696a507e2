#pragma once
// What the contract list of the device-and-contract management shows and removes, the base service
// over the `ContractManager`, and its offline answers.
#include "VestrelAuthenticationCore/Contracts/Contract.h"
#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hvk {

/// The current contract (none when there is none) and the others.
using ContractsOfDevice = std::pair<std::optional<Contract>, std::vector<Contract>>;

class ContractManagementProvider {
public:
    virtual ~ContractManagementProvider() = default;
    virtual AnyPublisher<ContractsOfDevice, Error> fetchContracts() = 0;
    virtual AnyPublisher<Void, Error> remove(const Contract& contract) = 0;
};

/// The base of the variants' services: the variant's subclass adds its REST client and provides
/// `remove(contract:)`.
class ContractManagementService : public ContractManagementProvider {
public:
    /// Takes the `ContractManager` from the shared container.
    ContractManagementService();
    explicit ContractManagementService(std::shared_ptr<ContractManager> manager);

    std::shared_ptr<ContractManager> manager;

    /// Reads the manager when called, not when subscribed; a missing current contract is none.
    /// Delivers once and never fails.
    AnyPublisher<ContractsOfDevice, Error> fetchContracts() override;
    /// Only the variant's subclass can remove a contract: calling this one stops the program.
    AnyPublisher<Void, Error> remove(const Contract& contract) override;
};

struct ContractManagementServiceOfflineMocks final : ContractManagementProvider {
    /// Sample data: one current contract and two others.
    ContractManagementServiceOfflineMocks();

    Contract currentContract;
    std::vector<Contract> otherContracts;
    /// Where the answers arrive one second later; the main queue unless set.
    SchedulerPtr scheduler;

    AnyPublisher<ContractsOfDevice, Error> fetchContracts() override;
    /// Finishes one second later and changes nothing.
    AnyPublisher<Void, Error> remove(const Contract& contract) override;
};

} // namespace hvk
