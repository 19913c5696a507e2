#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"

#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <chrono>

namespace hvk {

namespace {
constexpr auto answerDelay = std::chrono::seconds(2);

AuthenticationApi::Step delayedAnswer(std::optional<AuthenticationError> error, const SchedulerPtr& scheduler) {
    AuthenticationApi::Step answer = error ? Fail<Void>(*error) : Just(Void{}).setFailureType<AuthenticationError>();
    // Deferred, so that the 2 s count from each call's subscription, on the scheduler's clock.
    return answer.delay(answerDelay, scheduler);
}
} // namespace

AuthenticationApiClient::AuthenticationApiClient(
    decltype(_authenticateFactor) authenticateFactor, decltype(_authenticatePin) authenticatePin,
    decltype(_logout) logout, decltype(_setAppPin) setAppPin, decltype(_acceptTerms) acceptTerms,
    decltype(_postOptionalUpdateAuthenticateFactor) postOptionalUpdateAuthenticateFactor,
    decltype(_postOptionalUpdateAuthenticatePin) postOptionalUpdateAuthenticatePin)
    : _authenticateFactor(std::move(authenticateFactor))
    , _authenticatePin(std::move(authenticatePin))
    , _logout(std::move(logout))
    , _setAppPin(std::move(setAppPin))
    , _acceptTerms(std::move(acceptTerms))
    , _postOptionalUpdateAuthenticateFactor(std::move(postOptionalUpdateAuthenticateFactor))
    , _postOptionalUpdateAuthenticatePin(std::move(postOptionalUpdateAuthenticatePin)) {}

static AuthenticationApiClient answeringEveryStep(std::optional<AuthenticationError> error, SchedulerPtr scheduler) {
    if (!scheduler)
        scheduler = MainQueue::scheduler();
    auto step = [error, scheduler] { return delayedAnswer(error, scheduler); };
    return AuthenticationApiClient(
        [step](const BiometricAuthenticationFactor&) { return step(); }, [step](const std::string&) { return step(); },
        [step] { return step(); }, [step](const std::string&) { return step(); }, [step] { return step(); },
        [step](const BiometricAuthenticationFactor&, std::optional<NextAuthStep>) { return step(); },
        [step](const std::string&, std::optional<NextAuthStep>) { return step(); });
}

AuthenticationApiClient AuthenticationApiClient::preview(SchedulerPtr scheduler) {
    return answeringEveryStep(std::nullopt, std::move(scheduler));
}

AuthenticationApiClient AuthenticationApiClient::failing(AuthenticationError error, SchedulerPtr scheduler) {
    return answeringEveryStep(std::move(error), std::move(scheduler));
}

AuthenticationApi::Step AuthenticationApiClient::authenticateFactor(BiometricAuthenticationFactor factor) {
    return _authenticateFactor(std::move(factor));
}
AuthenticationApi::Step AuthenticationApiClient::authenticatePin(std::string pin) { return _authenticatePin(std::move(pin)); }
AuthenticationApi::Step AuthenticationApiClient::logout() { return _logout(); }
AuthenticationApi::Step AuthenticationApiClient::setAppPin(std::string pin) { return _setAppPin(std::move(pin)); }
AuthenticationApi::Step AuthenticationApiClient::acceptTerms() { return _acceptTerms(); }
AuthenticationApi::Step AuthenticationApiClient::postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                                                                       std::optional<NextAuthStep> nextStep) {
    return _postOptionalUpdateAuthenticateFactor(std::move(factor), nextStep);
}
AuthenticationApi::Step AuthenticationApiClient::postOptionalUpdateAuthenticatePin(std::string pin,
                                                                                    std::optional<NextAuthStep> nextStep) {
    return _postOptionalUpdateAuthenticatePin(std::move(pin), nextStep);
}

AuthenticationError toAuthenticationError(const Error& error) {
    if (const auto* authentication = error.as<AuthenticationError>())
        return *authentication;
    return AuthenticationError::technical{};
}

std::optional<AuthenticationError> requiredAuthStepError(NextAuthStep step) {
    switch (step) {
    case NextAuthStep::MANDATORY_PASSWORD_CHANGE: return AuthenticationError::passwordChange{};
    case NextAuthStep::MANDATORY_PIN_CHANGE: return AuthenticationError::pinChange{};
    case NextAuthStep::TERMS_OF_SERVICES_ACCEPT_REQUIRED: return AuthenticationError::termsAcceptanceRequired{};
    default: return std::nullopt;
    }
}

} // namespace hvk
