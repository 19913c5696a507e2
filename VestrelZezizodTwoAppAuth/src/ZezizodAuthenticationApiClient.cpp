#include "VestrelZezizodTwoAppAuth/ZezizodAuthenticationApiClient.h"

#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelAuthenticationCore/ZezizodChecks.h"
#include "VestrelZezizodTwoAppAuth/ECCGenerator.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "localauth/LAError.h"
#include "reactive/Sources.h"

#include <mutex>

namespace hvk {

namespace {

using LoginAnswer = AnyPublisher<ZezizodAuthenticationResponse, ZezizodAPIError>;

ZezizodAPIError loginTemporaryError() {
    return ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary);
}

template <class T> AnyPublisher<T, ZezizodAPIError> loginFail(ZezizodAPIError error) {
    return Fail<T>(std::move(error));
}

AuthenticationApi::Step loginStepFail(AuthenticationError error) {
    return Fail<Void>(std::move(error));
}

/// The answer when its step is `expected`, else `technicalTemporary`.
LoginAnswer requireStep(const ZezizodAuthenticationResponse& answer, NextAuthStep expected) {
    if (resolvedNextAuthStep(answer) != std::optional<NextAuthStep>(expected))
        return loginFail<ZezizodAuthenticationResponse>(loginTemporaryError());
    return Just(answer).setFailureType<ZezizodAPIError>();
}

} // namespace

std::optional<NextAuthStep> resolvedNextAuthStep(const ZezizodAuthenticationResponse& answer) {
    if (answer.meta && answer.meta->nextAuthStep)
        return answer.meta->nextAuthStep;
    if (answer.data && answer.data->attributes)
        return answer.data->attributes->nextAuthStep;
    return std::nullopt;
}

std::shared_ptr<ZezizodAuthenticationApiClient> ZezizodAuthenticationApiClient::make() {
    auto& container = Container::shared();
    auto crypto = container.optional<CryptoClient>();
    auto technical = container.optional<TechnicalStorageClient>();
    return std::make_shared<ZezizodAuthenticationApiClient>(Services{
        .zezizod = container.resolve<ZezizodTwoAppProtocol>(),
        .technicalStorageClient = technical ? *technical : TechnicalStorageClient::live(),
        .cryptoClient = crypto ? *crypto : CryptoClient::live(),
        .authClient = container.resolve<TwoAppAuthenticationProtocol>(),
        .handleAppUpdate =
            [](std::optional<NextAuthStep> step) {
                return ZezizodAppUpdateHandler(Container::shared().resolve<ZezizodProtocol>(),
                                               UserDefaults::standard(), DeviceInfo::current(),
                                               [] { return Date::now(); })
                    .handle(step);
            },
    });
}

AuthenticationApi::Step
ZezizodAuthenticationApiClient::authenticateFactor(BiometricAuthenticationFactor factor) {
    const auto* device = factor.as<BiometricAuthenticationFactor::bioSecureId>();
    if (!device)
        return loginStepFail(AuthenticationError::technical{});
    return startAuthentication(deviceTokenExchange(device->id));
}

AuthenticationApi::Step ZezizodAuthenticationApiClient::authenticatePin(std::string pin) {
    return startAuthentication(appPinExchange(std::move(pin)));
}

AuthenticationApi::Step ZezizodAuthenticationApiClient::logout() {
    auto services = services_;
    return Deferred([services] { return services->authClient->logout(); }).mapError([](const Error& error) {
        return AuthenticationError::from(error);
    });
}

AuthenticationApi::Step ZezizodAuthenticationApiClient::setAppPin(std::string) {
    return loginStepFail(AuthenticationError::technical{});
}

AuthenticationApi::Step ZezizodAuthenticationApiClient::acceptTerms() {
    auto services = services_;
    return Deferred([services] { return services->zezizod->acceptTermsOfServices(); })
        .map([](const ZezizodAuthenticationResponse&) { return Void{}; })
        .mapError([](const ZezizodAPIError& error) { return AuthenticationError::from(Error(error)); });
}

AuthenticationApi::Step
ZezizodAuthenticationApiClient::postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                                                     std::optional<NextAuthStep> nextStep) {
    const auto* device = factor.as<BiometricAuthenticationFactor::bioSecureId>();
    if (!device)
        return loginStepFail(AuthenticationError::technical{});
    return continueAuthentication(nextStep, deviceTokenExchange(device->id));
}

AuthenticationApi::Step
ZezizodAuthenticationApiClient::postOptionalUpdateAuthenticatePin(std::string pin,
                                                                  std::optional<NextAuthStep> nextStep) {
    return continueAuthentication(nextStep, appPinExchange(std::move(pin)));
}

AuthenticationApi::Step ZezizodAuthenticationApiClient::startAuthentication(Exchange exchange) const {
    auto self = *this;
    auto services = services_;
    return Deferred([services] {
               return services->zezizod->authenticationAccess(ApplicationIdOption::twoAppLogin);
           })
        .mapError([](const ZezizodAPIError& error) { return AuthenticationError::from(Error(error)); })
        .flatMap([self, exchange](const ZezizodAuthenticationResponse& answer) {
            return self.continueAuthentication(resolvedNextAuthStep(answer), exchange);
        });
}

AuthenticationApi::Step
ZezizodAuthenticationApiClient::continueAuthentication(std::optional<NextAuthStep> step,
                                                       Exchange exchange) const {
    auto self = *this;
    auto services = services_;
    return Deferred([services, step] { return services->handleAppUpdate(step); })
        .mapError([](const ZezizodAPIError& error) { return Error(error); })
        // Whatever step the handler publishes, the factor comes next.
        .flatMap([exchange](const std::optional<NextAuthStep>&) {
            return exchange().mapError([](const ZezizodAPIError& error) { return Error(error); });
        })
        .flatMap([self](const ZezizodAuthenticationResponse& answer) -> AnyPublisher<Void, Error> {
            const auto next = resolvedNextAuthStep(answer);
            if (next)
                if (auto mandatory = requiredAuthStepError(*next))
                    return Fail<Void>(Error(*mandatory));
            if (next == std::optional<NextAuthStep>(NextAuthStep::TERMS_OF_SERVICES_RETRIEVAL_REQUIRED))
                return self.termsRetrieval().mapError(
                    [](const AuthenticationError& error) { return Error(error); });
            return Just(Void{}).setFailureType<Error>();
        })
        .mapError([](const Error& error) { return AuthenticationError::from(error); });
}

ZezizodAuthenticationApiClient::Exchange
ZezizodAuthenticationApiClient::deviceTokenExchange(std::string deviceTokenId) const {
    auto services = services_;
    return [services, deviceTokenId]() -> LoginAnswer {
        return services->zezizod->biometricsFallback()
            .flatMap([](const ZezizodAuthenticationResponse& answer) {
                return requireStep(answer, NextAuthStep::DEVICE_TOKEN_RESPONSE_REQUIRED);
            })
            .flatMap([services, deviceTokenId](const ZezizodAuthenticationResponse&) {
                return services->zezizod->retrieveDeviceToken(deviceTokenId);
            })
            .flatMap([services](const DeviceTokenResponse& token) -> LoginAnswer {
                if (!token.data || !token.data->attributes || !token.data->attributes->challenge)
                    return loginFail<ZezizodAuthenticationResponse>(loginTemporaryError());
                // The device key signs where the keychain keeps it: its scalar is never exported.
                std::optional<SecKey> key;
                try {
                    if (services->cryptoClient.getPrivateKey)
                        key = services->cryptoClient.getPrivateKey(std::nullopt);
                } catch (...) {
                }
                if (!key)
                    return loginFail<ZezizodAuthenticationResponse>(loginTemporaryError());
                std::string jwt;
                try {
                    jwt = ECCGenerator().generateJWT(*token.data->attributes->challenge, *key);
                } catch (...) {
                    return loginFail<ZezizodAuthenticationResponse>(loginTemporaryError());
                }
                return services->zezizod->deviceTokenCheck(DeviceTokenCheckBody{jwt});
            });
    };
}

ZezizodAuthenticationApiClient::Exchange
ZezizodAuthenticationApiClient::appPinExchange(std::string pin) const {
    auto services = services_;
    return [services, pin]() -> LoginAnswer {
        std::string contractId;
        try {
            if (!services->technicalStorageClient.get)
                throw std::runtime_error("no technical storage");
            contractId = services->technicalStorageClient.get(TechnicalType::contractId);
        } catch (...) {
            return loginFail<ZezizodAuthenticationResponse>(loginTemporaryError());
        }
        return services->zezizod->appPinFallback()
            .flatMap([](const ZezizodAuthenticationResponse& answer) {
                return requireStep(answer, NextAuthStep::PASSWORD_REQUIRED);
            })
            .flatMap([services, contractId, pin](const ZezizodAuthenticationResponse&) {
                return services->zezizod->passwordCheck(AppPinCheckBody{contractId, pin});
            })
            .flatMap([](const ZezizodAuthenticationResponse& answer) -> LoginAnswer {
                if (answer.firstErrorCode() == std::optional<std::string>("USERNAME_PASSWORD_WRONG"))
                    return loginFail<ZezizodAuthenticationResponse>(
                        ZezizodAPIError(ZezizodAPIError::Case::wrongPin));
                // Any other error of the check is a failed login, never a login without a check.
                if (answer.errors && !answer.errors->empty())
                    return loginFail<ZezizodAuthenticationResponse>(loginTemporaryError());
                return Just(answer).setFailureType<ZezizodAPIError>();
            });
    };
}

AuthenticationApi::Step ZezizodAuthenticationApiClient::termsRetrieval() const {
    auto services = services_;
    return Deferred([services] { return services->zezizod->retrieveTermsOfServices(); })
        .mapError([](const ZezizodAPIError& error) { return AuthenticationError::from(Error(error)); })
        .flatMap([](const RetrieveTermsResponse& answer) -> AuthenticationApi::Step {
            std::string terms;
            if (answer.data && !answer.data->empty() && answer.data->front().attributes &&
                answer.data->front().attributes->disclaimerText)
                terms = *answer.data->front().attributes->disclaimerText;
            return loginStepFail(AuthenticationError::termsNotAccepted{terms});
        });
}

BiometricsFetcherClient
makeZezizodTwoAppBiometricsFetcher(BioSecureStorageClient bioSecureStorage,
                                   TechnicalStorageClient technicalStorage,
                                   std::shared_ptr<SecureLocalStoreProtocol> secureStore) {
    auto factor =
        [bioSecureStorage]() -> AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError> {
        return bioSecureStorage.publish(BioSecureType::deviceTokenId, std::nullopt)
            .map([](const std::string& id) {
                return BiometricAuthenticationFactor(BiometricAuthenticationFactor::bioSecureId{id});
            })
            .mapError([](const Error& error) {
                if (const auto* local = error.as<LAError>()) {
                    switch (local->code) {
                    case LAErrorCode::userCancel:
                    case LAErrorCode::systemCancel:
                    case LAErrorCode::appCancel:
                        return BiometricsFetcherError::biometricsCancelled;
                    case LAErrorCode::biometryLockout:
                        return BiometricsFetcherError::biometricsLocked;
                    default:
                        return BiometricsFetcherError::readingFailed;
                    }
                }
                return BiometricsFetcherError::readingFailed;
            });
    };
    auto availability = [bioSecureStorage, technicalStorage,
                         secureStore]() -> std::optional<BiometricsFetcherError> {
        const bool hasToken =
            bioSecureStorage.isAvailable && bioSecureStorage.isAvailable(BioSecureType::deviceTokenId);
        const bool hasContract =
            technicalStorage.isAvailable && technicalStorage.isAvailable(TechnicalType::contractId);
        const bool biometry = secureStore && secureStore->isBiometryAvailable();
        if (!biometry)
            return BiometricsFetcherError::biometricsLocked;
        if (hasToken)
            return std::nullopt;
        if (hasContract)
            return BiometricsFetcherError::biometricsChanged;
        return BiometricsFetcherError::error;
    };
    return BiometricsFetcherClient(std::move(factor), std::move(availability));
}

const std::shared_ptr<BiometricsFetcherClient>& zezizodTwoAppBiometricsFetcher() {
    static std::once_flag once;
    static std::shared_ptr<BiometricsFetcherClient> fetcher;
    std::call_once(once, [] {
        auto& container = Container::shared();
        auto bio = container.optional<BioSecureStorageClient>();
        auto technical = container.optional<TechnicalStorageClient>();
        fetcher = std::make_shared<BiometricsFetcherClient>(
            makeZezizodTwoAppBiometricsFetcher(bio ? *bio : BioSecureStorageClient::live(),
                                               technical ? *technical : TechnicalStorageClient::live(),
                                               container.resolve<SecureLocalStoreProtocol>()));
    });
    return fetcher;
}

} // namespace hvk
