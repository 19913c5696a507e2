#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthClient.h"

#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"
#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelAuthenticationCore/ZezizodChecks.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "authsession/WebAuthenticationSession.h"
#include "foundation/Base64.h"
#include "localauth/LAContext.h"
#include "reactive/Sources.h"

#include <iostream>

namespace hvk {

namespace {

template <class T> AnyPublisher<T, Error> clientFail(Error error) {
    return Fail<T>(std::move(error));
}

/// Any failure of a set-up step as the back-end error it stands for.
ZezizodAPIError clientAPIError(const Error& error) {
    if (const auto* own = error.as<ZezizodAPIError>())
        return *own;
    return ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary);
}

} // namespace

// Standard base64 with "=" padding, not the base64url that RFC 7518 names for JWK members: the
// device-token back-end reads this form, so it is kept, in this one place.
std::string zezizodJwkCoordinate(ByteView coordinate) {
    return base64Encoded(coordinate);
}

std::optional<RegisterDeviceTokenBody> deviceTokenRegistrationBody(ByteView uncompressedPublicKey,
                                                                   const std::optional<std::string>& label,
                                                                   const std::string& serial) {
    if (uncompressedPublicKey.size() != 65 || uncompressedPublicKey[0] != 0x04)
        return std::nullopt;
    PublicKeyJwkAttributes jwk{"P-256", zezizodJwkCoordinate(uncompressedPublicKey.subspan(1, 32)),
                               zezizodJwkCoordinate(uncompressedPublicKey.subspan(33, 32)), "EC", "jwkKeyId"};
    return RegisterDeviceTokenBody{RegisterDeviceTokenBodyData{
        "my.token.device-token.add", RegisterDeviceTokenBodyAttributes{label, jwk, serial}}};
}

std::string ZezizodTwoAppAuthClient::optionalAppUpdateCheckDisplayDate() const {
    return services_->userDefaults.string(optionalAppUpdateCheckShownDateKey).value_or("");
}

void ZezizodTwoAppAuthClient::clearActivation() const {
    const auto& s = *services_;
    // Every step runs even when one before it fails: a half-cleared activation must not stay.
    try {
        if (s.technicalStorageClient.clearType)
            s.technicalStorageClient.clearType(TechnicalType::contractId);
    } catch (...) {
    }
    try {
        if (s.bioSecureStorageClient.clear)
            s.bioSecureStorageClient.clear(BioSecureType::deviceTokenId);
    } catch (...) {
    }
    try {
        if (s.cryptoClient.clearKeychain)
            s.cryptoClient.clearKeychain();
    } catch (...) {
    }
}

AnyPublisher<std::string, Error>
ZezizodTwoAppAuthClient::authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) {
    auto services = services_;
    std::shared_ptr<PresentationAnchor> anchor =
        presenter && !presenter->hostIdentity.empty() ? std::make_shared<PresentationAnchor>() : nullptr;
    // Without OAuth settings there is no provider to open: a clear failure, not a stop.
    auto flow = services->authConfiguration
                    ? OAuthLoginFlow::present(services->authConfiguration->authorizationRequest(),
                                              std::move(anchor), services->oauth)
                    : Fail<OAuthAuthorizationState>(Error(
                          OAuthLoginError{OAuthLoginError::Code::presentationFailed, "no OAuth settings"}));
    return flow
        .catch_([services](const Error& error) {
            if (services->debugLog)
                services->debugLog("OIDC error message: " + error.description());
            return Fail<OAuthAuthorizationState>(error);
        })
        .flatMap([](const OAuthAuthorizationState& state) -> AnyPublisher<std::string, Error> {
            if (!state.lastTokenResponse || state.lastTokenResponse->access_token.empty())
                return clientFail<std::string>(ActivationError::missingAccessToken);
            return Just(state.lastTokenResponse->access_token).setFailureType<Error>();
        });
}

AnyPublisher<Void, ZezizodAPIError>
ZezizodTwoAppAuthClient::afterActivationStep(std::optional<NextAuthStep> step) const {
    return services_->handleAppUpdate(step).map([](const std::optional<NextAuthStep>&) { return Void{}; });
}

AnyPublisher<Void, Error> ZezizodTwoAppAuthClient::initiateActivationFlow(std::string accessToken) {
    auto services = services_;
    auto self = *this;
    return Deferred([services, accessToken, self] {
               return services->zezizod->activationAccess(accessToken)
                   .flatMap([self](const ZezizodAuthenticationResponse& answer) {
                       return self.afterActivationStep(answer.nextAuthStep());
                   });
           })
        .mapError([](const ZezizodAPIError& error) { return Error(authenticationError(error)); });
}

AnyPublisher<Void, Error> ZezizodTwoAppAuthClient::authenticate(const SecIdentity&, std::string) {
    // The login with a client identity belongs to the other two-app variant.
    return clientFail<Void>(ActivationError::generalActivationFailure);
}

AnyPublisher<Void, AuthenticationError>
ZezizodTwoAppAuthClient::activateAfterAppUpdate(std::optional<NextAuthStep> step) {
    const auto& s = *services_;
    // Stored before anything is sent: the optional-update notice is not shown again today.
    auto defaults = s.userDefaults;
    defaults.set(PropertyValue(isoDayText(s.now())), optionalAppUpdateCheckShownDateKey);
    return afterActivationStep(step).mapError(
        [](const ZezizodAPIError& error) { return authenticationError(error); });
}

AnyPublisher<Void, Error> ZezizodTwoAppAuthClient::activateBiometrics(std::shared_ptr<LAContext> context) {
    auto services = services_;
    const auto& s = *services;
    // The replaced token is deleted in the background; nothing below waits for it.
    if (s.bioSecureStorageClient.isAvailable &&
        s.bioSecureStorageClient.isAvailable(BioSecureType::deviceTokenId)) {
        std::optional<LAContext> evaluated = context ? std::optional<LAContext>(*context) : std::nullopt;
        auto deletion = s.bioSecureStorageClient.publish(BioSecureType::deviceTokenId, evaluated)
                            .flatMap([services](const std::string& id) {
                                return services->zezizod->deleteOldDeviceToken(id)
                                    .mapError([](const ZezizodAPIError& error) { return Error(error); })
                                    .map([](const ZezizodAuthenticationResponse&) { return Void{}; });
                            })
                            .receiveOn(s.mainQueue)
                            .sink([](const Completion<Error>&) {}, [](const Void&) {});
        deletions_->push_back(std::move(deletion));
    }
    Data publicKey;
    try {
        publicKey = s.cryptoClient.generateKeyPair(std::nullopt);
    } catch (...) {
        return clientFail<Void>(ActivationError::certificateStoring);
    }
    auto body = deviceTokenRegistrationBody(publicKey, s.deviceLabel, s.deviceSerial);
    if (!body)
        return clientFail<Void>(ActivationError::certificateStoring);
    auto self = *this;
    return s.zezizod->registerDeviceToken(*body)
        .mapError([](const ZezizodAPIError& error) { return Error(error); })
        .flatMap([services](const DeviceTokenResponse& answer) -> AnyPublisher<Void, Error> {
            if (!answer.data)
                return clientFail<Void>(ActivationError::certificateStoring);
            try {
                services->bioSecureStorageClient.store(BioSecureType::deviceTokenId, answer.data->id);
            } catch (...) {
            }
            return Just(Void{}).setFailureType<Error>();
        })
        .catch_([self](const Error& error) {
            self.clearActivation();
            return clientFail<Void>(clientAPIError(error));
        });
}

AnyPublisher<Void, Error> ZezizodTwoAppAuthClient::skipActivatingBiometrics() {
    return clientFail<Void>(ActivationError::generalActivationFailure);
}

AnyPublisher<bool, Error> ZezizodTwoAppAuthClient::checkForExistingAppPin() {
    auto services = services_;
    auto self = *this;
    return Deferred([services] { return services->zezizod->appPinAccess(); })
        .flatMap([](const ZezizodAuthenticationResponse& answer) -> AnyPublisher<bool, ZezizodAPIError> {
            const auto step = answer.nextAuthStep();
            if (step == NextAuthStep::SELECTION_REQUIRED)
                return Just(true).setFailureType<ZezizodAPIError>();
            if (step == NextAuthStep::NEW_PASSWORD_REQUIRED)
                return Just(false).setFailureType<ZezizodAPIError>();
            return Fail<bool>(ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary));
        })
        .catch_([self](const ZezizodAPIError& error) {
            self.clearActivation();
            return Fail<bool>(Error(error));
        });
}

AnyPublisher<Void, Error>
ZezizodTwoAppAuthClient::sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) {
    auto services = services_;
    auto self = *this;
    // The screens pass "skip setting up" as the flag that the app PIN is not set now.
    const auto selected = option == AppPinSelectionOption::skipSettingUpAppPin
                              ? AuthenticationOption::doNotSetAppPin
                              : AuthenticationOption::voluntarySetAppPin;
    return Deferred([services, selected] { return services->zezizod->selectAuthenticationOption(selected); })
        .flatMap([](const ZezizodAuthenticationResponse& answer) -> AnyPublisher<Void, ZezizodAPIError> {
            if (answer.errors && !answer.errors->empty())
                return Fail<Void>(ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary));
            return Just(Void{}).setFailureType<ZezizodAPIError>();
        })
        .catch_([self](const ZezizodAPIError& error) {
            self.clearActivation();
            return Fail<Void>(Error(error));
        });
}

AnyPublisher<bool, Error> ZezizodTwoAppAuthClient::activateAppPin(std::optional<std::string>,
                                                                  std::string appPin) {
    auto services = services_;
    auto self = *this;
    return Deferred([services, appPin] { return services->zezizod->setAppPin(SetAppPinBody{appPin}); })
        .flatMap([](const ZezizodAuthenticationResponse& answer) -> AnyPublisher<bool, ZezizodAPIError> {
            if (!answer.errors || answer.errors->empty())
                return Just(true).setFailureType<ZezizodAPIError>();
            // A PIN against the server's rules is an answer, not a failure: the user picks another.
            if (answer.firstErrorCode() == std::optional<std::string>("PASSWORD_POLICY_VIOLATED"))
                return Just(false).setFailureType<ZezizodAPIError>();
            return Fail<bool>(ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary));
        })
        .catch_([self](const ZezizodAPIError& error) {
            self.clearActivation();
            return Fail<bool>(Error(error));
        });
}

AnyPublisher<bool, Error> ZezizodTwoAppAuthClient::reactivate(std::string) {
    return clientFail<bool>(ActivationError::generalActivationFailure);
}

bool ZezizodTwoAppAuthClient::isActivated() {
    const auto& storage = services_->technicalStorageClient;
    return storage.isAvailable && storage.isAvailable(TechnicalType::contractId);
}

AnyPublisher<Void, Error> ZezizodTwoAppAuthClient::logout() {
    auto services = services_;
    return Deferred([services] { return services->zezizod->deleteOngoingAuthentication(); })
        .mapError([](const ZezizodAPIError& error) { return Error(error); });
}

void ZezizodTwoAppAuthClient::clearUserActivationData(const std::function<void()>& completion) {
    clearActivation();
    if (completion)
        completion();
}

void ZezizodTwoAppAuthClient::clearAllUserActivations() {
    clearActivation();
}

AnyPublisher<Void, AuthenticationError> ZezizodTwoAppAuthClient::authenticateOnActivation() {
    return Just(Void{}).setFailureType<AuthenticationError>();
}

AnyPublisher<Void, Error> ZezizodTwoAppAuthClient::syncContracts() {
    return Just(Void{}).setFailureType<Error>();
}

} // namespace hvk
