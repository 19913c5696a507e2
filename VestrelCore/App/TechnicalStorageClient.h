#pragma once
// A few technical identifiers and addresses, one text per kind, kept in the keychain store.
#include "VestrelCore/Storage/SecureLocalStore.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hvk {

enum class TechnicalType {
    technicalId,
    contractId,
    onboardingUrl,
    directActivationUrl,
    accountCreated,
    veslId
};

inline constexpr std::array allTechnicalTypes{
    TechnicalType::technicalId,         TechnicalType::contractId,     TechnicalType::onboardingUrl,
    TechnicalType::directActivationUrl, TechnicalType::accountCreated, TechnicalType::veslId};

/// "TechnicalIdStorageClient." followed by the case name.
std::string_view keychainKey(TechnicalType type);

class TechnicalStorageClientError : public std::exception {
public:
    enum class Code { writingFailed, readingFailed };
    explicit TechnicalStorageClientError(Code code)
        : code_(code) {}
    Code code() const noexcept { return code_; }
    const char* what() const noexcept override;
    friend bool operator==(const TechnicalStorageClientError& a, const TechnicalStorageClientError& b) {
        return a.code_ == b.code_;
    }

private:
    Code code_;
};

struct TechnicalStorageClient {
    /// Throws `TechnicalStorageClientError` (writingFailed) when the value cannot be written.
    std::function<void(TechnicalType, const std::string&)> store;
    /// Moves a value found in a protected item into a plain one on the way.
    std::function<bool(TechnicalType)> isAvailable;
    /// Throws `TechnicalStorageClientError` (readingFailed) for a missing value or one that is not UTF-8.
    std::function<std::string(TechnicalType)> get;
    std::function<void(TechnicalType)> clearType;
    std::function<void()> clearAll;

    /// Over `store`; `device` makes the authentication contexts of the migration.
    static TechnicalStorageClient live(std::shared_ptr<SecureLocalStoreProtocol> store,
                                       std::shared_ptr<SimulatedDevice> device);
    /// Over the `SecureLocalStoreProtocol` and `SimulatedDevice` of the shared container, made once.
    static const TechnicalStorageClient& live();
};

} // namespace hvk
