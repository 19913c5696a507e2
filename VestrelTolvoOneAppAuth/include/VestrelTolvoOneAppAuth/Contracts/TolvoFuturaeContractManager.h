#pragma once
// The one-app contracts over the SDK's accounts: a contract is an SDK account (user id, device
// id, user name) with the name that the contract storage keeps for it. Removing a stored contract
// also deletes its device key. Make it with `std::make_shared`.
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelOneApp/Contracts/FuturaeContractManager.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk {

class TolvoFuturaeContractManager final : public FuturaeContractManager {
public:
    /// With the container's `CryptoClient` (the live one when none is registered), then the base's
    /// services.
    TolvoFuturaeContractManager();
    TolvoFuturaeContractManager(CryptoClient cryptoClient, std::shared_ptr<ContractStorageProtocol> storage,
                                std::shared_ptr<FuturaeProtocol> futuraeClient,
                                std::shared_ptr<FuturaeUnlocking> unlockHelper);

    /// From the SDK account of the stored current contract id. Throws the storage's error without
    /// a current id, and `FuturaeClientError` (after removing the stale contract, its key and the
    /// current id) when the SDK holds no such account.
    Contract currentContract() override;
    /// Every other SDK account with a user id, in the SDK's order; all of them without a current id.
    std::vector<Contract> otherContracts() override;
    /// Deletes the contract's device key (when a key id is stored), then its storage entry.
    void removeStoredContract(const std::string& id) override;

    const CryptoClient& cryptoClient() const { return cryptoClient_; }

private:
    Contract contract(const SDKAccount& account);

    CryptoClient cryptoClient_;
};

} // namespace hvk
