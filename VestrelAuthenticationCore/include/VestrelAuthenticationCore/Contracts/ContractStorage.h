#pragma once
// The contract records as plain keychain items: one JSON entry under each contract id, and the current
// contract id under "MultiContract.CurrentContractId".
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"

#include <memory>
#include <string>

namespace hvk {

class SecureLocalStoreProtocol;

class ContractStorage final : public ContractStorageProtocol {
public:
    /// Takes the `SecureLocalStoreProtocol` from the shared container.
    ContractStorage();
    explicit ContractStorage(std::shared_ptr<SecureLocalStoreProtocol> secureLocalStore);

    std::shared_ptr<SecureLocalStoreProtocol> secureLocalStore;
    std::string currentContractIdKey = "MultiContract.CurrentContractId";

    void setName(const std::string& name, const std::string& contractId) override;
    std::string name(const std::string& contractId) override;
    void setContractNumber(const std::string& number, const std::string& contractId) override;
    std::optional<std::string> contractNumber(const std::string& contractId) override;
    void setKeychainId(const std::string& keychainId, const std::string& contractId) override;
    std::string keychainId(const std::string& contractId) override;
    void removeContract(const std::string& contractId) override;
    void setCurrentContractId(const std::string& contractId) override;
    std::string currentContractId() override;
    void removeCurrentContractId() override;
};

} // namespace hvk
