#pragma once
// Keeps the stored contracts in step with the SDK's accounts: a contract's id is its SDK account's
// user id. The one-app back-end's manager derives from it and supplies the contract values; this
// base has none of its own. Make it with `std::make_shared`: its publishers keep it alive.
#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"

#include <memory>

namespace hvk {

class FuturaeContractManager : public ContractManager,
                               public std::enable_shared_from_this<FuturaeContractManager> {
public:
    /// With the container's `ContractStorageProtocol`, `FuturaeProtocol` and `FuturaeUnlocking`.
    FuturaeContractManager();
    FuturaeContractManager(std::shared_ptr<ContractStorageProtocol> storage,
                           std::shared_ptr<FuturaeProtocol> futuraeClient,
                           std::shared_ptr<FuturaeUnlocking> unlockHelper);

    /// A concrete manager supplies these two; on the base they stop the program.
    Contract currentContract() override;
    std::vector<Contract> otherContracts() override;
    /// Drops the stored contracts whose accounts the service no longer holds; resets the SDK when
    /// no account is left.
    AnyPublisher<Void, Error> syncContracts() override;
    /// Unlocks the SDK, logs the account out of it, then removes the stored contract. An SDK
    /// error keeps the stored contract, so the user can try again.
    AnyPublisher<Void, Error> deleteContract(const std::string& id) override;
    /// The SDK account of the current contract. When the SDK no longer holds it, the stored
    /// contract and the current contract id are removed and `FuturaeClientError` is thrown.
    virtual SDKAccount currentAccount();
    virtual void removeStoredContract(const std::string& id);

    const std::shared_ptr<ContractStorageProtocol>& storage() const { return storage_; }
    const std::shared_ptr<FuturaeProtocol>& futuraeClient() const { return futuraeClient_; }
    const std::shared_ptr<FuturaeUnlocking>& unlockHelper() const { return unlockHelper_; }

private:
    std::shared_ptr<ContractStorageProtocol> storage_;
    std::shared_ptr<FuturaeProtocol> futuraeClient_;
    std::shared_ptr<FuturaeUnlocking> unlockHelper_;
};

} // namespace hvk
