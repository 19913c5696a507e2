#pragma once
// The error of every login step, as the login screens show it. Two values are equal when they are
// the same case; payloads are not compared.
#include "VestrelAuthenticationCore/ZezizodMessages.h"
#include "foundation/Error.h"

#include <optional>
#include <string>
#include <variant>

namespace hvk {

enum class AppPinEntryRetryError { moreThanThreeAttemptsLeft, threeAttemptsLeft, twoAttemptsLeft, oneAttemptLeft, locked };

/// The message of a blocking maintenance; equal when the same case.
struct MaintenanceMessage {
    struct plain {
        std::optional<std::string> title;
        std::optional<std::string> text;
    };
    struct html {
        std::optional<std::string> text;
    };
    std::variant<plain, html> value;
    friend bool operator==(const MaintenanceMessage& a, const MaintenanceMessage& b) {
        return a.value.index() == b.value.index();
    }
};

class AuthenticationError {
public:
    struct wrongPin {
        std::optional<AppPinEntryRetryError> attempts;
    };
    struct termsNotAccepted {
        std::optional<std::string> terms;
    };
    struct appUpdate {
        std::optional<AppUpdateZezizodResponseDataAttributes> attributes;
    };
    struct maintenance {
        MaintenanceMessage message;
    };
#define HVK_PLAIN_AUTHENTICATION_ERRORS(X)                                                                  \
    X(technical) X(passwordChange) X(pinChange) X(canNotUsePin) X(hardLock) X(userLocked) X(blocked)         \
        X(offline) X(termsAcceptanceRequired) X(deactivated) X(deviceChange) X(invalidPhoneNumber)          \
            X(unauthorized) X(otpRequired) X(phoneNumberChoiceRequired)
#define HVK_PLAIN_CASE(name)                                                                                \
    struct name {};
    HVK_PLAIN_AUTHENTICATION_ERRORS(HVK_PLAIN_CASE)
#undef HVK_PLAIN_CASE
#define HVK_PLAIN_ALTERNATIVE(name) , name
    using Value = std::variant<wrongPin, termsNotAccepted, appUpdate, maintenance
                                   HVK_PLAIN_AUTHENTICATION_ERRORS(HVK_PLAIN_ALTERNATIVE)>;
#undef HVK_PLAIN_ALTERNATIVE
#undef HVK_PLAIN_AUTHENTICATION_ERRORS

    template <class Case>
    requires std::is_constructible_v<Value, Case> AuthenticationError(Case value) // NOLINT: a case converts
        : value_(std::move(value)) {}

    /// From any error: an `AuthenticationError` unchanged, an IAM client error by its table,
    /// anything else `technical`.
    static AuthenticationError from(const Error& error);

    const Value& value() const { return value_; }
    template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    std::string description() const;
    friend bool operator==(const AuthenticationError& a, const AuthenticationError& b) {
        return a.value_.index() == b.value_.index();
    }

private:
    Value value_;
};

} // namespace hvk
