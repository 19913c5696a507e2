#pragma once
// The one-app variant's refinement of the authentication interface, with the small types of its
// steps. The one-app back-end client implements it; the screens reach it only through this.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "reactive/AnyPublisher.h"
#include "ui/View.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

/// How an activation code was obtained.
enum class ActivationCodeType { qrCode, shortCode, crontoSign };

/// Every failure of a one-app step that reaches a screen; equal when the same case.
class OneAppAuthError {
public:
    struct migrationWrongPin {
        std::optional<AppPinEntryRetryError> attempts;
    };
    struct termsNotAccepted {
        std::optional<std::string> terms;
    };
#define HVK_PLAIN_ONE_APP_AUTH_ERRORS(X)                                                                    \
    X(technical) X(permanent) X(temporaryWithResume) X(invalidConfirmationCode) X(invalidEnrollment)         \
        X(expiredEnrollment) X(userLocked) X(hardLock) X(maintenance) X(mandatoryAppUpdate)                  \
            X(invalidPhoneNumber)
#define HVK_PLAIN_CASE(name)                                                                                \
    struct name {};
    HVK_PLAIN_ONE_APP_AUTH_ERRORS(HVK_PLAIN_CASE)
#undef HVK_PLAIN_CASE
#define HVK_PLAIN_ALTERNATIVE(name) , name
    using Value = std::variant<migrationWrongPin, termsNotAccepted HVK_PLAIN_ONE_APP_AUTH_ERRORS(HVK_PLAIN_ALTERNATIVE)>;
#undef HVK_PLAIN_ALTERNATIVE
#undef HVK_PLAIN_ONE_APP_AUTH_ERRORS

    template <class Case>
    requires std::is_constructible_v<Value, Case> OneAppAuthError(Case value) // NOLINT: a case converts
        : value_(std::move(value)) {}

    const Value& value() const { return value_; }
    template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }
    std::string description() const;
    friend bool operator==(const OneAppAuthError& a, const OneAppAuthError& b) {
        return a.value_.index() == b.value_.index();
    }

private:
    Value value_;
};

struct RequestSMSConfirmationCodeModel {
    std::int64_t resendTimerInMilliseconds = 0;
    std::optional<std::string> phoneNumberMasked;
    friend bool operator==(const RequestSMSConfirmationCodeModel&, const RequestSMSConfirmationCodeModel&) = default;
};

enum class AdditionalAuthenticationStep { otpRequired, phoneNumberChoiceRequired, termsOfServiceRetrivalRequired, noAdditionalStep };

struct AdditionalAuthenticationStepModel {
    AdditionalAuthenticationStep additionalAuthenticationStep = AdditionalAuthenticationStep::noAdditionalStep;
    std::optional<std::string> phoneNumberMasked;
    friend bool operator==(const AdditionalAuthenticationStepModel&, const AdditionalAuthenticationStepModel&) = default;
};

struct PhoneNumberOption {
    std::string id;
    std::string phoneNumber;
    bool defaultNumber = false;
    friend bool operator==(const PhoneNumberOption&, const PhoneNumberOption&) = default;
};

class OneAppAuthenticationProtocol : public virtual AuthenticationProtocol {
public:
    virtual AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string activationCode, ActivationCodeType type) = 0;
    virtual AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() = 0;
    virtual AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string code) = 0;
    virtual AnyPublisher<Void, OneAppAuthError> enrollAccount() = 0;
    virtual AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string code) = 0;
    /// A login attempt approved through the strong-authentication SDK.
    virtual AnyPublisher<Void, AuthenticationError> authenticate() = 0;
    virtual AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string sdkPin) = 0;
    virtual AnyView viewAfterQRScan() = 0;
    virtual bool isActivationWithCodeFunctionalityAvailable() = 0;
    virtual bool areAdditionalStepsNeededAfterBiometrics() = 0;
    virtual bool areAdditionalStepsNeededAfterVerificationCheck() = 0;
    virtual AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() = 0;
    virtual AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() = 0;
    virtual AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string phoneNumberId) = 0;
    virtual AnyPublisher<Void, Error> retrieveTermsOfService() = 0;
    virtual AnyPublisher<Void, AuthenticationError> acceptTerms() = 0;
};

/// How the one-app screens read any failure as one of their cases.
class OneAppAuthErrorProtocol {
public:
    virtual ~OneAppAuthErrorProtocol() = default;
    virtual OneAppAuthError mapError(const Error& error) const = 0;
};

} // namespace hvk
