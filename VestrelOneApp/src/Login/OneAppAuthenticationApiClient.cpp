#include "VestrelOneApp/Login/OneAppAuthenticationApiClient.h"

#include "di/Container.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {

using Step = AuthenticationApi::Step;

Step succeeded() {
    return Just(Void{}).setFailureType<AuthenticationError>();
}

Step failed(AuthenticationError error) {
    return Fail<Void>(std::move(error));
}

/// The current contract's id, none when the storage cannot tell.
std::optional<std::string> currentContractId(ContractStorageProtocol* storage) {
    if (!storage)
        return std::nullopt;
    try {
        return storage->currentContractId();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

OneAppAuthenticationApiClient::OneAppAuthenticationApiClient()
    : OneAppAuthenticationApiClient(Dependencies{Container::shared().resolve<OneAppAuthenticationProtocol>(),
                                                 Container::shared().resolve<FuturaeProtocol>(),
                                                 Container::shared().optional<ContractStorageProtocol>()}) {}

OneAppAuthenticationApiClient::OneAppAuthenticationApiClient(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

Step OneAppAuthenticationApiClient::authenticateFactor(BiometricAuthenticationFactor) {
    return loginAndAdditionalSteps();
}

Step OneAppAuthenticationApiClient::authenticatePin(std::string pin) {
    // The back-end is asked only once the SDK took the PIN; a wrong PIN or a hard lock keeps the
    // wrapper's error.
    auto self = *this;
    return dependencies_.futuraeClient->unlockSDK(std::move(pin))
        .mapError([](const Error& error) { return toAuthenticationError(error); })
        .flatMap([self](const Void&) { return self.loginAndAdditionalSteps(); });
}

Step OneAppAuthenticationApiClient::logout() {
    return dependencies_.authClient->logout().mapError(
        [](const Error& error) { return toAuthenticationError(error); });
}

Step OneAppAuthenticationApiClient::setAppPin(std::string) {
    return failed(AuthenticationError::technical{});
}

Step OneAppAuthenticationApiClient::acceptTerms() {
    return dependencies_.authClient->acceptTerms();
}

Step OneAppAuthenticationApiClient::postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor,
                                                                         std::optional<NextAuthStep>) {
    return failed(AuthenticationError::technical{});
}

Step OneAppAuthenticationApiClient::postOptionalUpdateAuthenticatePin(std::string,
                                                                      std::optional<NextAuthStep>) {
    return failed(AuthenticationError::technical{});
}

Step OneAppAuthenticationApiClient::loginAndAdditionalSteps() const {
    auto self = *this;
    return dependencies_.authClient->authenticate().flatMap(
        [self](const Void&) { return self.additionalSteps(); });
}

Step OneAppAuthenticationApiClient::additionalSteps() const {
    auto dependencies = dependencies_;
    return dependencies_.authClient->requiresAdditionalAuthenticationSteps().flatMap(
        [dependencies](const AdditionalAuthenticationStepModel& model) -> Step {
            const auto rememberContract = [&] {
                auto& attempts =
                    dependencies.attempts ? *dependencies.attempts : OneAppAuthAttemptManager::shared();
                attempts.activationCode = currentContractId(dependencies.storage.get());
            };
            switch (model.additionalAuthenticationStep) {
            case AdditionalAuthenticationStep::noAdditionalStep:
                return succeeded();
            case AdditionalAuthenticationStep::termsOfServiceRetrivalRequired:
                return dependencies.authClient->retrieveTermsOfService().mapError(
                    [](const Error& error) { return toAuthenticationError(error); });
            case AdditionalAuthenticationStep::otpRequired:
                rememberContract();
                return failed(AuthenticationError::otpRequired{});
            case AdditionalAuthenticationStep::phoneNumberChoiceRequired:
                rememberContract();
                return failed(AuthenticationError::phoneNumberChoiceRequired{});
            }
            return failed(AuthenticationError::technical{});
        });
}

} // namespace hvk
