/*
 * Removes a contract at the back-end first and brings the local contracts in line afterwards,
 * through the contract manager.
 */
#include "VestrelTolvoOneAppAuth/Contracts/TolvoOneAppContractManagementService.h"

#include "di/Container.h"

namespace hvk {

TolvoOneAppContractManagementService::TolvoOneAppContractManagementService()
    : TolvoOneAppContractManagementService(Container::shared().resolve<VeslOneAppMCMDProtocol>(),
                                           Container::shared().resolve<ContractManager>()) {}

TolvoOneAppContractManagementService::TolvoOneAppContractManagementService(
    std::shared_ptr<VeslOneAppMCMDProtocol> client, std::shared_ptr<ContractManager> contractManager)
    : ContractManagementService(std::move(contractManager))
    , oneAppClient(std::move(client)) {}

AnyPublisher<Void, Error> TolvoOneAppContractManagementService::remove(const Contract& contract) {
    // The sync runs only after a successful deletion; a failure goes to the subscriber and skips
    // it. The lambda holds its own copy of the manager, so the step does not depend on this
    // service still existing.
    return oneAppClient->deleteActivation(contract).flatMap(
        [manager = manager](const Void&) { return manager->syncContracts(); });
}

} // namespace hvk
