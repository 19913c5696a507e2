#pragma once
// The one-app contract list of the device-and-contract management: a contract is removed by
// deleting its device's activation on the back-end (signed with the contract's own key), then
// bringing the stored contracts into line with the SDK.
#include "VestrelAuthenticationCore/Contracts/ContractManagementProvider.h"
#include "VestrelAuthenticationCore/Contracts/VeslOneAppMCMDProtocol.h"

#include <memory>

namespace hvk {

class TolvoOneAppContractManagementService final : public ContractManagementService {
public:
    /// With the container's `VeslOneAppMCMDProtocol`, then the base's `ContractManager`.
    TolvoOneAppContractManagementService();
    TolvoOneAppContractManagementService(std::shared_ptr<VeslOneAppMCMDProtocol> oneAppClient,
                                         std::shared_ptr<ContractManager> manager);

    std::shared_ptr<VeslOneAppMCMDProtocol> oneAppClient;

    /// A failed deletion ends with its error and synchronises nothing.
    AnyPublisher<Void, Error> remove(const Contract& contract) override;
};

} // namespace hvk
