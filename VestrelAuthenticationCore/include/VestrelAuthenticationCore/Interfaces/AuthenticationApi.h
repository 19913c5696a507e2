#pragma once
// The login screen API: the back-end steps of a login, one interface for every variant.
#include "VestrelAuthenticationCore/AuthenticationCodes.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

/// Each step emits one empty value and finishes, or fails with an `AuthenticationError`;
/// consumers take the result on the main queue, whatever queue delivers it.
class AuthenticationApi {
public:
    using Step = AnyPublisher<Void, AuthenticationError>;
    virtual ~AuthenticationApi() = default;
    virtual Step authenticateFactor(BiometricAuthenticationFactor factor) = 0;
    virtual Step authenticatePin(std::string pin) = 0;
    virtual Step logout() = 0;
    virtual Step setAppPin(std::string pin) = 0;
    virtual Step acceptTerms() = 0;
    virtual Step postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                                      std::optional<NextAuthStep> nextStep) = 0;
    virtual Step postOptionalUpdateAuthenticatePin(std::string pin, std::optional<NextAuthStep> nextStep) = 0;
};

/// The API as a record of closures, with a preview and a failing value (both answer 2 s later).
struct AuthenticationApiClient : AuthenticationApi {
    std::function<Step(BiometricAuthenticationFactor)> _authenticateFactor;
    std::function<Step(std::string)> _authenticatePin;
    std::function<Step()> _logout;
    std::function<Step(std::string)> _setAppPin;
    std::function<Step()> _acceptTerms;
    std::function<Step(BiometricAuthenticationFactor, std::optional<NextAuthStep>)> _postOptionalUpdateAuthenticateFactor;
    std::function<Step(std::string, std::optional<NextAuthStep>)> _postOptionalUpdateAuthenticatePin;

    AuthenticationApiClient(decltype(_authenticateFactor) authenticateFactor,
                            decltype(_authenticatePin) authenticatePin, decltype(_logout) logout,
                            decltype(_setAppPin) setAppPin, decltype(_acceptTerms) acceptTerms,
                            decltype(_postOptionalUpdateAuthenticateFactor) postOptionalUpdateAuthenticateFactor,
                            decltype(_postOptionalUpdateAuthenticatePin) postOptionalUpdateAuthenticatePin);

    /// Every step succeeds 2 s after the call, on `scheduler` (the main queue unless given).
    static AuthenticationApiClient preview(SchedulerPtr scheduler = nullptr);
    /// Every step fails with `error` 2 s after the call, on `scheduler` (the main queue unless given).
    static AuthenticationApiClient failing(AuthenticationError error, SchedulerPtr scheduler = nullptr);

    Step authenticateFactor(BiometricAuthenticationFactor factor) override;
    Step authenticatePin(std::string pin) override;
    Step logout() override;
    Step setAppPin(std::string pin) override;
    Step acceptTerms() override;
    Step postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                              std::optional<NextAuthStep> nextStep) override;
    Step postOptionalUpdateAuthenticatePin(std::string pin, std::optional<NextAuthStep> nextStep) override;
};

/// A general error as a login step reads it: an `AuthenticationError` unchanged, anything else
/// `technical`.
AuthenticationError toAuthenticationError(const Error& error);

/// The next-step check: the mandatory password change, PIN change and terms acceptance fail with
/// their `AuthenticationError`; every other step passes unchanged.
template <class Failure>
AnyPublisher<NextAuthStep, Error> checkRequiredAuthSteps(const AnyPublisher<NextAuthStep, Failure>& steps);

/// The error a mandatory step stands for, or none for a step that passes.
std::optional<AuthenticationError> requiredAuthStepError(NextAuthStep step);

template <class Failure>
AnyPublisher<NextAuthStep, Error> checkRequiredAuthSteps(const AnyPublisher<NextAuthStep, Failure>& steps) {
    return steps.tryMap([](const NextAuthStep& step) {
        if (auto error = requiredAuthStepError(step))
            throw Error(*error);
        return step;
    });
}

} // namespace hvk
