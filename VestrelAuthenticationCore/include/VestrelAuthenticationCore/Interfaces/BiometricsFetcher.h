#pragma once
// The biometric factor of a login and the fetcher that yields it.
#include "VestrelAuthenticationCore/Interfaces/AuthenticationOutcomes.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

struct SecIdentity;

/// What a biometric login presents to the back-end; equal when the same case, whatever the payload.
class BiometricAuthenticationFactor {
public:
    struct bioSecureId {
        std::string id;
    };
    struct certificate {
        /// The keychain's client identity, shared as the keychain hands out references.
        std::shared_ptr<const SecIdentity> identity;
    };
    struct none {};
    using Value = std::variant<bioSecureId, certificate, none>;

    BiometricAuthenticationFactor(bioSecureId value) // NOLINT: a case converts
        : value_(std::move(value)) {}
    BiometricAuthenticationFactor(certificate value) // NOLINT
        : value_(std::move(value)) {}
    BiometricAuthenticationFactor(none value) // NOLINT
        : value_(value) {}

    const Value& value() const { return value_; }
    template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    friend bool operator==(const BiometricAuthenticationFactor& a, const BiometricAuthenticationFactor& b) {
        return a.value_.index() == b.value_.index();
    }

private:
    Value value_;
};

class BiometricsFetcherProtocol {
public:
    virtual ~BiometricsFetcherProtocol() = default;
    virtual AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError> getBiometricAuthenticationFactor() = 0;
    /// None when biometrics can be used now, else why not.
    virtual std::optional<BiometricsFetcherError> checkBiometricsAvailability() = 0;
};

/// The fetcher as a record of two closures; there is no live value, the creator supplies both.
struct BiometricsFetcherClient : BiometricsFetcherProtocol {
    std::function<AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError>()> _getBiometricAuthenticationFactor;
    std::function<std::optional<BiometricsFetcherError>()> _checkBiometricsAvailability;

    BiometricsFetcherClient(decltype(_getBiometricAuthenticationFactor) getBiometricAuthenticationFactor,
                            decltype(_checkBiometricsAvailability) checkBiometricsAvailability)
        : _getBiometricAuthenticationFactor(std::move(getBiometricAuthenticationFactor))
        , _checkBiometricsAvailability(std::move(checkBiometricsAvailability)) {}

    AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError> getBiometricAuthenticationFactor() override {
        return _getBiometricAuthenticationFactor();
    }
    std::optional<BiometricsFetcherError> checkBiometricsAvailability() override {
        return _checkBiometricsAvailability();
    }
};

} // namespace hvk
