/*
 * Keeps the locally stored contracts in step with the accounts the Futurae client holds. Syncing,
 * deleting and reading the current account all drop the stored contract through one helper once
 * its account is gone. The asynchronous calls take a shared pointer to the manager, so it must be
 * owned by a std::shared_ptr before they are used.
 */
#include "VestrelOneApp/Contracts/FuturaeContractManager.h"

#include "VestrelCore/Configuration/UnimplementedEndpoint.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "di/Container.h"
#include "reactive/Future.h"

namespace hvk {

FuturaeContractManager::FuturaeContractManager()
    : FuturaeContractManager(Container::shared().resolve<ContractStorageProtocol>(),
                             Container::shared().resolve<FuturaeProtocol>(),
                             Container::shared().resolve<FuturaeUnlocking>()) {}

FuturaeContractManager::FuturaeContractManager(std::shared_ptr<ContractStorageProtocol> storage,
                                               std::shared_ptr<FuturaeProtocol> futuraeClient,
                                               std::shared_ptr<FuturaeUnlocking> unlockHelper)
    : storage_(std::move(storage))
    , futuraeClient_(std::move(futuraeClient))
    , unlockHelper_(std::move(unlockHelper)) {}

Contract FuturaeContractManager::currentContract() {
    unimplementedEndpoint("currentContract()");
}

std::vector<Contract> FuturaeContractManager::otherContracts() {
    unimplementedEndpoint("otherContracts()");
}

AnyPublisher<Void, Error> FuturaeContractManager::syncContracts() {
    auto self = shared_from_this();
    // The sync yields the accounts that were dropped; one without a userId has no stored contract
    // to look up and is skipped.
    return futuraeClient_->syncAccounts().map([self](const std::vector<SDKAccount>& dropped) {
        for (const auto& account : dropped)
            if (account.userId)
                self->removeStoredContract(*account.userId);
        // Checked after the stored contracts are removed. If accounts X and Y existed and only X
        // was dropped, Y remains and the SDK is not reset.
        if (self->futuraeClient_->getAccounts().empty())
            self->futuraeClient_->resetAndRelaunchSDK();
        return Void{};
    });
}

AnyPublisher<Void, Error> FuturaeContractManager::deleteContract(const std::string& id) {
    auto self = shared_from_this();
    // flatMap runs its body only after a successful unlock, so a failed unlock leaves both the
    // account and the stored contract in place.
    return unlockHelper_->unlock().flatMap([self, id](const Void&) -> AnyPublisher<Void, Error> {
        return Future<Void, Error>([self, id](const Promise<Void, Error>& promise) {
            // The wrapper answers also for an id it holds no account of, so the removal goes on.
            self->futuraeClient_->deleteAccount(id, [self, id, promise](const std::optional<Error>& error) {
                if (error) {
                    promise.fail(*error);
                    return;
                }
                // Storage changes only after the client reports no error; otherwise the contract
                // would be forgotten while its account still exists.
                self->removeStoredContract(id);
                promise.succeed();
            });
        });
    });
}

// A lookup that can write: when no account has the current id, it changes storage before throwing.
SDKAccount FuturaeContractManager::currentAccount() {
    const auto id = storage_->currentContractId();
    for (const auto& account : futuraeClient_->getAccounts())
        if (account.userId && *account.userId == id)
            return account;
    // The SDK lost the account: forget the contract, so the next read does not find it again.
    removeStoredContract(id);
    storage_->removeCurrentContractId();
    throw FuturaeClientError(FuturaeClientError::currentAccountNotFound{});
}

void FuturaeContractManager::removeStoredContract(const std::string& id) {
    storage_->removeContract(id);
}

} // namespace hvk
