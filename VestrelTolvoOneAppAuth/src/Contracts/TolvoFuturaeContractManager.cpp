/*
 * Builds contracts by joining the SDK's accounts with contract storage, where the account's user
 * id is the key for names, the current id and the crypto key id. Storage errors are absorbed in
 * these lookups, so an unreadable name still leaves the contract listed. Removal takes the key
 * first and then hands the id to the base class for the stored entry.
 */
#include "VestrelTolvoOneAppAuth/Contracts/TolvoFuturaeContractManager.h"

#include "di/Container.h"

namespace hvk {

namespace {
CryptoClient containerCryptoClient() {
    auto crypto = Container::shared().optional<CryptoClient>();
    return crypto ? *crypto : CryptoClient::live();
}
} // namespace

TolvoFuturaeContractManager::TolvoFuturaeContractManager()
    : TolvoFuturaeContractManager(
          containerCryptoClient(), Container::shared().resolve<ContractStorageProtocol>(),
          Container::shared().resolve<FuturaeProtocol>(), Container::shared().resolve<FuturaeUnlocking>()) {}

TolvoFuturaeContractManager::TolvoFuturaeContractManager(CryptoClient cryptoClient,
                                                         std::shared_ptr<ContractStorageProtocol> storage,
                                                         std::shared_ptr<FuturaeProtocol> futuraeClient,
                                                         std::shared_ptr<FuturaeUnlocking> unlockHelper)
    : FuturaeContractManager(std::move(storage), std::move(futuraeClient), std::move(unlockHelper))
    , cryptoClient_(std::move(cryptoClient)) {}

Contract TolvoFuturaeContractManager::contract(const SDKAccount& account) {
    // An account without user id or device id yields empty strings here, not an error.
    Contract result{account.userId.value_or(""), account.deviceId.value_or(""), account.username,
                    std::nullopt};
    try {
        result.fullName = storage()->name(result.id);
    } catch (const ContractStorageError&) {
        // A contract whose name cannot be read is still shown, without name.
    }
    return result;
}

Contract TolvoFuturaeContractManager::currentContract() {
    return contract(currentAccount());
}

std::vector<Contract> TolvoFuturaeContractManager::otherContracts() {
    // Stays empty when the current id cannot be read; then no account is held back as the current
    // one, and each account with a user id is listed.
    std::optional<std::string> currentId;
    try {
        currentId = storage()->currentContractId();
    } catch (const ContractStorageError&) {
    }
    std::vector<Contract> others;
    for (const auto& account : futuraeClient()->getAccounts()) {
        if (!account.userId || (currentId && *account.userId == *currentId))
            continue;
        others.push_back(contract(account));
    }
    return others;
}

void TolvoFuturaeContractManager::removeStoredContract(const std::string& id) {
    try {
        // Read before the base class removes the entry, because the entry is what leads from the
        // contract id to its key.
        const auto keyId = storage()->keychainId(id);
        if (cryptoClient_.removeKeyWithId)
            cryptoClient_.removeKeyWithId(keyId);
    } catch (const ContractStorageError&) {
        // Without a stored key id only the entry goes.
    }
    FuturaeContractManager::removeStoredContract(id);
}

} // namespace hvk
