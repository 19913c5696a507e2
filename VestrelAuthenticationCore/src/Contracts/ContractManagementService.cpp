#include "VestrelAuthenticationCore/Contracts/ContractManagementProvider.h"

#include "VestrelCore/Configuration/UnimplementedEndpoint.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <chrono>

namespace hvk {

ContractManagementService::ContractManagementService()
    : ContractManagementService(Container::shared().resolve<ContractManager>()) {}

ContractManagementService::ContractManagementService(std::shared_ptr<ContractManager> contractManager)
    : manager(std::move(contractManager)) {}

AnyPublisher<ContractsOfDevice, Error> ContractManagementService::fetchContracts() {
    std::optional<Contract> current;
    try {
        current = manager->currentContract();
    } catch (...) {
    }
    return Just(ContractsOfDevice{std::move(current), manager->otherContracts()}).setFailureType<Error>();
}

AnyPublisher<Void, Error> ContractManagementService::remove(const Contract&) {
    unimplementedEndpoint("remove(contract:)");
}

ContractManagementServiceOfflineMocks::ContractManagementServiceOfflineMocks()
    : currentContract{"6f1d2c3a-8b4e-4f5a-9c7d-1e2f3a4b5c6d", "0b9a8c7d-6e5f-4a3b-8c2d-1e0f9a8b7c6d",
                      "3012 4587 21", "Regula Brunner-Zwahlen"}
    , otherContracts{{"a4c3b2d1-5e6f-4789-8abc-def012345678", "c1d2e3f4-a5b6-4c7d-8e9f-0a1b2c3d4e5f",
                      "3012 9921 05", "Muster Immobilien AG"},
                     {"e9f8d7c6-b5a4-4392-8170-6f5e4d3c2b1a", "7a6b5c4d-3e2f-4a1b-9c8d-7e6f5a4b3c2d",
                      "3013 0046 77", "Regula und Beat Brunner"}} {}

AnyPublisher<ContractsOfDevice, Error> ContractManagementServiceOfflineMocks::fetchContracts() {
    return Just(ContractsOfDevice{currentContract, otherContracts})
        .setFailureType<Error>()
        .delay(std::chrono::seconds(1), scheduler ? scheduler : MainQueue::scheduler());
}

AnyPublisher<Void, Error> ContractManagementServiceOfflineMocks::remove(const Contract&) {
    return Just(Void{}).setFailureType<Error>().delay(std::chrono::seconds(1),
                                                       scheduler ? scheduler : MainQueue::scheduler());
}

} // namespace hvk
