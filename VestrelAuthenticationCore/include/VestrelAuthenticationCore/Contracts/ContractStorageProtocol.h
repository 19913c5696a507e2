#pragma once
// What the device keeps per activated contract (name, number, key id) and which contract is current.
// There is no list of contracts: the authenticator's accounts say which exist, the storage answers by id.
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct ContractResponse;

class ContractStorageError : public std::exception {
public:
    enum class Code { writingFailed, readingFailed };
    explicit ContractStorageError(Code code)
        : code_(code) {}
    static ContractStorageError writingFailed() { return ContractStorageError(Code::writingFailed); }
    static ContractStorageError readingFailed() { return ContractStorageError(Code::readingFailed); }

    Code code() const noexcept { return code_; }
    const char* what() const noexcept override;
    friend bool operator==(const ContractStorageError& a, const ContractStorageError& b) noexcept {
        return a.code_ == b.code_;
    }

private:
    Code code_;
};

/// All operations are synchronous and touch only the keychain; the failing ones throw
/// `ContractStorageError`.
class ContractStorageProtocol {
public:
    virtual ~ContractStorageProtocol() = default;

    virtual void setName(const std::string& name, const std::string& contractId) = 0;
    virtual std::string name(const std::string& contractId) = 0;
    virtual void setContractNumber(const std::string& number, const std::string& contractId) = 0;
    /// None when the entry holds no number; a missing or unreadable entry throws.
    virtual std::optional<std::string> contractNumber(const std::string& contractId) = 0;
    virtual void setKeychainId(const std::string& keychainId, const std::string& contractId) = 0;
    virtual std::string keychainId(const std::string& contractId) = 0;
    /// Never fails.
    virtual void removeContract(const std::string& contractId) = 0;
    /// The id is not checked against the contract entries.
    virtual void setCurrentContractId(const std::string& contractId) = 0;
    virtual std::string currentContractId() = 0;
    /// Never fails.
    virtual void removeCurrentContractId() = 0;

    /// After a login: takes over the profile's contract number and the holder's name for the current
    /// contract where they are new. Empty values never overwrite; every failure inside is ignored.
    void refreshCurrentContract(const ContractResponse& contract, const std::string& holderName);
};

} // namespace hvk
