#include "VestrelAuthenticationCore/Contracts/ContractStorage.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "di/Container.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <utility>

namespace hvk {

namespace {

struct ContractInfo {
    std::string name;
    std::string keychainId;
    std::optional<std::string> contractNumber;
    static constexpr auto codingKeys = json::keys(json::key("name", &ContractInfo::name),
                                                  json::key("keychainId", &ContractInfo::keychainId),
                                                  json::key("contractNumber", &ContractInfo::contractNumber));
};

/// The stored entry, or none when it is missing or does not decode.
std::optional<ContractInfo> decodedContractInfo(SecureLocalStoreProtocol& store, const std::string& contractId) {
    auto bytes = store.load(contractId);
    if (!bytes)
        return std::nullopt;
    try {
        return JSONDecoder().decode<ContractInfo>(stringFromData(*bytes));
    } catch (...) {
        return std::nullopt;
    }
}

ContractInfo readContractInfo(SecureLocalStoreProtocol& store, const std::string& contractId) {
    auto info = decodedContractInfo(store, contractId);
    if (!info)
        throw ContractStorageError::readingFailed();
    return std::move(*info);
}

/// The entry a field write starts from. Only a contract without an entry starts empty: an entry that
/// cannot be loaded right now (the keychain refuses) or no longer decodes fails the write, since
/// starting empty would throw away the key id that request signing needs.
ContractInfo contractInfoToModify(SecureLocalStoreProtocol& store, const std::string& contractId) {
    auto bytes = store.load(contractId);
    if (!bytes) {
        if (store.exists(contractId))
            throw ContractStorageError::writingFailed();
        return ContractInfo{};
    }
    try {
        return JSONDecoder().decode<ContractInfo>(stringFromData(*bytes));
    } catch (...) {
        throw ContractStorageError::writingFailed();
    }
}

void writeContractInfo(SecureLocalStoreProtocol& store, const std::string& contractId, const ContractInfo& info) {
    std::string text;
    try {
        text = JSONEncoder().encode(info);
    } catch (...) {
        throw ContractStorageError::writingFailed();
    }
    if (store.save(contractId, dataFromString(text)) != errSecSuccess)
        throw ContractStorageError::writingFailed();
}

template <class Change>
void modifyContractInfo(SecureLocalStoreProtocol& store, const std::string& contractId, Change change) {
    ContractInfo info = contractInfoToModify(store, contractId);
    change(info);
    writeContractInfo(store, contractId, info);
}

bool isWellFormedUTF8(const Data& bytes) {
    return isValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

const char* ContractStorageError::what() const noexcept {
    return code_ == Code::writingFailed ? "ContractStorageError.writingFailed" : "ContractStorageError.readingFailed";
}

ContractStorage::ContractStorage()
    : ContractStorage(Container::shared().resolve<SecureLocalStoreProtocol>()) {}

ContractStorage::ContractStorage(std::shared_ptr<SecureLocalStoreProtocol> store)
    : secureLocalStore(std::move(store)) {}

void ContractStorage::setName(const std::string& name, const std::string& contractId) {
    modifyContractInfo(*secureLocalStore, contractId, [&](ContractInfo& info) { info.name = name; });
}

std::string ContractStorage::name(const std::string& contractId) {
    return readContractInfo(*secureLocalStore, contractId).name;
}

void ContractStorage::setContractNumber(const std::string& number, const std::string& contractId) {
    modifyContractInfo(*secureLocalStore, contractId, [&](ContractInfo& info) { info.contractNumber = number; });
}

std::optional<std::string> ContractStorage::contractNumber(const std::string& contractId) {
    return readContractInfo(*secureLocalStore, contractId).contractNumber;
}

void ContractStorage::setKeychainId(const std::string& keychainId, const std::string& contractId) {
    modifyContractInfo(*secureLocalStore, contractId, [&](ContractInfo& info) { info.keychainId = keychainId; });
}

std::string ContractStorage::keychainId(const std::string& contractId) {
    return readContractInfo(*secureLocalStore, contractId).keychainId;
}

void ContractStorage::removeContract(const std::string& contractId) {
    secureLocalStore->delete_(contractId);
    // A current id that names a removed contract would point the next login and the request signer
    // at a contract whose key reference is gone.
    auto current = secureLocalStore->load(currentContractIdKey);
    if (current && stringFromData(*current) == contractId)
        secureLocalStore->delete_(currentContractIdKey);
}

void ContractStorage::setCurrentContractId(const std::string& contractId) {
    if (secureLocalStore->save(currentContractIdKey, dataFromString(contractId)) != errSecSuccess)
        throw ContractStorageError::writingFailed();
}

std::string ContractStorage::currentContractId() {
    auto bytes = secureLocalStore->load(currentContractIdKey);
    // A damaged id is refused rather than repaired: a repaired id would name no contract.
    if (!bytes || !isWellFormedUTF8(*bytes))
        throw ContractStorageError::readingFailed();
    return stringFromData(*bytes);
}

void ContractStorage::removeCurrentContractId() {
    secureLocalStore->delete_(currentContractIdKey);
}

void ContractStorageProtocol::refreshCurrentContract(const ContractResponse& contract,
                                                     const std::string& holderName) {
    std::string contractId;
    try {
        contractId = currentContractId();
    } catch (...) {
        return;
    }
    std::optional<std::string> storedName;
    std::optional<std::string> storedNumber;
    try {
        storedName = name(contractId);
    } catch (...) {
    }
    try {
        storedNumber = contractNumber(contractId);
    } catch (...) {
    }
    try {
        if (!holderName.empty() && storedName != holderName)
            setName(holderName, contractId);
    } catch (...) {
    }
    const std::string& number = contract.contractIdentification;
    try {
        if (!number.empty() && storedNumber != number)
            setContractNumber(number, contractId);
    } catch (...) {
    }
}

} // namespace hvk
