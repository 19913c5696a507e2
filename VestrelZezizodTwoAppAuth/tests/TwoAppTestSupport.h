#pragma once
// Fakes of the two-app client's services: a recording back-end over the offline twin's answers, the
// three stores in memory, a token endpoint in memory, and a way to run a publisher to its end.
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthClient.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppMock.h"
#include "authsession/WebAuthenticationSession.h"
#include "dispatch/ImmediateScheduler.h"
#include "foundation/Base64.h"
#include "foundation/TemporaryDirectory.h"
#include "net/URLResponse.h"
#include "reactive/Sources.h"
#include "security/Keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::twoapp {

template <class T, class F> struct Outcome {
    std::vector<T> values;
    std::optional<F> error;
    bool finished = false;
};

/// Subscribes and keeps what arrives; every fake here answers synchronously.
template <class T, class F> Outcome<T, F> run(const AnyPublisher<T, F>& publisher, CancellableSet& keep) {
    auto outcome = std::make_shared<Outcome<T, F>>();
    publisher
        .sink(
            [outcome](const Completion<F>& completion) {
                if (completion.isFailure())
                    outcome->error = completion.error();
                else
                    outcome->finished = true;
            },
            [outcome](const T& value) { outcome->values.push_back(value); })
        .store(keep);
    return *outcome;
}

/// The twin's answers without delay, any of them replaceable, every call noted by name.
class RecordingTwoAppBackend final : public ZezizodTwoAppProtocol {
public:
    using Answer = AnyPublisher<ZezizodAuthenticationResponse, ZezizodAPIError>;
    mutable std::vector<std::string> calls;
    ZezizodTwoAppMock twin{std::make_shared<ImmediateScheduler>(), 0, NextAuthStep::CONTINUE_REQUIRED};
    std::function<Answer()> appPinAccessAnswer;
    std::function<Answer()> setAppPinAnswer;
    std::function<Answer()> selectAnswer;
    std::function<Answer()> activationAnswer;
    std::function<AnyPublisher<DeviceTokenResponse, ZezizodAPIError>()> registerAnswer;
    mutable std::optional<RegisterDeviceTokenBody> registered;
    // The login's calls.
    std::function<Answer()> accessAnswer;
    std::function<Answer()> biometricsFallbackAnswer;
    std::function<Answer()> appPinFallbackAnswer;
    std::function<Answer(const AppPinCheckBody&)> passwordCheckAnswer;
    std::function<AnyPublisher<DeviceTokenResponse, ZezizodAPIError>(const std::string&)> retrieveAnswer;
    std::function<Answer(const DeviceTokenCheckBody&)> deviceTokenCheckAnswer;
    std::function<AnyPublisher<RetrieveTermsResponse, ZezizodAPIError>()> termsAnswer;
    std::function<AnyPublisher<Void, ZezizodAPIError>()> logoutAnswer;
    std::function<AnyPublisher<AppUpdateZezizodResponse, ZezizodAPIError>()> appUpdateAnswer;

    static Answer answerWith(std::optional<NextAuthStep> metaStep, ZezizodErrors errors = std::nullopt,
                             std::optional<NextAuthStep> dataStep = std::nullopt) {
        ZezizodAuthenticationResponse answer;
        if (metaStep)
            answer.meta = ZezizodAuthenticationResponseMeta{metaStep, "type", std::nullopt};
        if (dataStep) {
            ZezizodAuthResponseDataAttributes attributes;
            attributes.nextAuthStep = dataStep;
            answer.data = ZezizodAuthenticationResponseData{std::nullopt, "type", attributes};
        }
        answer.errors = std::move(errors);
        return Just(answer).setFailureType<ZezizodAPIError>();
    }
    static ZezizodErrors errorCode(std::optional<std::string> code) {
        return std::vector{
            ZezizodAuthenticationFlowErrorResponse{std::nullopt, std::nullopt, std::move(code)}};
    }

    Answer activationAccess(const std::string& token) const override {
        calls.push_back("activationAccess:" + token);
        return activationAnswer ? activationAnswer() : twin.activationAccess(token);
    }
    Result<DeviceTokenResponse> registerDeviceToken(const RegisterDeviceTokenBody& body) const override {
        calls.push_back("registerDeviceToken");
        registered = body;
        return registerAnswer ? registerAnswer() : twin.registerDeviceToken(body);
    }
    Answer deleteOldDeviceToken(const std::string& id) const override {
        calls.push_back("deleteOldDeviceToken:" + id);
        return twin.deleteOldDeviceToken(id);
    }
    Answer appPinAccess() const override {
        calls.push_back("appPinAccess");
        return appPinAccessAnswer ? appPinAccessAnswer() : twin.appPinAccess();
    }
    Answer setAppPin(const SetAppPinBody& body) const override {
        calls.push_back("setAppPin:" + body.newPassword);
        return setAppPinAnswer ? setAppPinAnswer() : twin.setAppPin(body);
    }
    Result<DeviceTokenResponse> retrieveDeviceToken(const std::string& id) const override {
        calls.push_back("retrieveDeviceToken:" + id);
        return retrieveAnswer ? retrieveAnswer(id) : twin.retrieveDeviceToken(id);
    }
    Answer deviceTokenCheck(const DeviceTokenCheckBody& body) const override {
        calls.push_back("deviceTokenCheck");
        return deviceTokenCheckAnswer ? deviceTokenCheckAnswer(body) : twin.deviceTokenCheck(body);
    }
    Answer biometricsFallback() const override {
        calls.push_back("biometricsFallback");
        return biometricsFallbackAnswer ? biometricsFallbackAnswer() : twin.biometricsFallback();
    }
    Answer appPinFallback() const override {
        calls.push_back("appPinFallback");
        return appPinFallbackAnswer ? appPinFallbackAnswer() : twin.appPinFallback();
    }
    Answer passwordCheck(const AppPinCheckBody& body) const override {
        calls.push_back("passwordCheck:" + body.username + ":" + body.password);
        return passwordCheckAnswer ? passwordCheckAnswer(body) : twin.passwordCheck(body);
    }
    Result<AppUpdateZezizodResponse> appUpdateCheck(const std::string& os,
                                                    const std::string& version) const override {
        calls.push_back("appUpdateCheck");
        return appUpdateAnswer ? appUpdateAnswer() : twin.appUpdateCheck(os, version);
    }
    Answer appUpdateCheckContinue() const override {
        calls.push_back("appUpdateCheckContinue");
        return twin.appUpdateCheckContinue();
    }
    Answer selectAuthenticationOption(AuthenticationOption option) const override {
        calls.push_back("select:" + std::string(rawValue(option)));
        return selectAnswer ? selectAnswer() : twin.selectAuthenticationOption(option);
    }
    Answer authenticationAccess(ApplicationIdOption application) const override {
        calls.push_back("authenticationAccess:" + std::string(rawValue(application)));
        return accessAnswer ? accessAnswer() : twin.authenticationAccess(application);
    }
    Result<Void> deleteOngoingAuthentication() const override {
        calls.push_back("deleteOngoingAuthentication");
        return logoutAnswer ? logoutAnswer() : twin.deleteOngoingAuthentication();
    }
    Result<RetrieveTermsResponse> retrieveTermsOfServices() const override {
        calls.push_back("retrieveTermsOfServices");
        return termsAnswer ? termsAnswer() : twin.retrieveTermsOfServices();
    }
    Answer acceptTermsOfServices() const override {
        calls.push_back("acceptTermsOfServices");
        return twin.acceptTermsOfServices();
    }
    Result<MaintenanceZezizodResponse> maintenanceMessage() const override {
        return twin.maintenanceMessage();
    }
    Result<Zezizod2FADevicesResponse> protectedRetrieveZezizod2faDevices() const override {
        return twin.protectedRetrieveZezizod2faDevices();
    }
    Result<Zezizod2FAActivationChallengeResponse>
    protectedRetrieveZezizod2faActivationChallenge() const override {
        return twin.protectedRetrieveZezizod2faActivationChallenge();
    }
    Result<Void> protectedDeletePendingSelfService() const override {
        return twin.protectedDeletePendingSelfService();
    }
    Result<ZezizodDeviceActivationResponse> protectedStartDeviceActivation() const override {
        return twin.protectedStartDeviceActivation();
    }
    Result<ZezizodDeviceDeletionResponse> protectedStartDeviceDeletion() const override {
        return twin.protectedStartDeviceDeletion();
    }
    Result<ZezizodDeviceDeletionResponse> protectedRemoveDevice(const std::string& id) const override {
        return twin.protectedRemoveDevice(id);
    }
};

/// The contract id, the device-token id and the device key, in memory.
struct ActivationStores {
    std::map<TechnicalType, std::string> technical;
    std::map<BioSecureType, std::string> bioSecure;
    std::optional<PrivateKey> deviceKey;
    bool keyGenerationFails = false;

    bool empty() const { return technical.empty() && bioSecure.empty() && !deviceKey; }
};

inline ZezizodTwoAppAuthClient::Services twoAppServices(std::shared_ptr<ActivationStores> stores,
                                                        std::shared_ptr<const ZezizodTwoAppProtocol> backend,
                                                        UserDefaults defaults) {
    ZezizodTwoAppAuthClient::Services services{.userDefaults = defaults};
    auto configuration = std::make_shared<DefaultOAuthConfiguration>();
    configuration->oAuthConfiguration = OAuthConfiguration{"http://127.0.0.1:4000/auth",
                                                           "http://127.0.0.1:4000/token",
                                                           "openid",
                                                           "hvk-two-app",
                                                           std::nullopt,
                                                           "http://127.0.0.1:7000/oauth/callback",
                                                           std::nullopt};
    services.authConfiguration = configuration;
    services.zezizod = std::move(backend);
    services.cryptoClient.generateKeyPair = [stores](const std::optional<SecKeyGenerationAttributes>&) {
        if (stores->keyGenerationFails)
            throw ActivationError::certificateStoring;
        stores->deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
        return stores->deviceKey->publicKey().externalRepresentation();
    };
    services.cryptoClient.clearKeychain = [stores] { stores->deviceKey.reset(); };
    services.bioSecureStorageClient.store = [stores](BioSecureType type, const std::string& value) {
        stores->bioSecure[type] = value;
    };
    services.bioSecureStorageClient.isAvailable = [stores](BioSecureType type) {
        return stores->bioSecure.count(type) > 0;
    };
    services.bioSecureStorageClient.publish = [stores](BioSecureType type, std::optional<LAContext>) {
        return Just(stores->bioSecure.at(type)).setFailureType<Error>();
    };
    services.bioSecureStorageClient.clear = [stores](BioSecureType type) { stores->bioSecure.erase(type); };
    services.technicalStorageClient.isAvailable = [stores](TechnicalType type) {
        return stores->technical.count(type) > 0;
    };
    services.technicalStorageClient.clearType = [stores](TechnicalType type) {
        stores->technical.erase(type);
    };
    services.mainQueue = std::make_shared<ImmediateScheduler>();
    services.now = [] { return Date::fromTimeIntervalSince1970(1'800'000'000); };
    services.deviceLabel = "x86_64";
    services.deviceSerial = "0F0E0D0C-0B0A-0908-0706-050403020100";
    return services;
}

/// Token and key-set answers by URL, every request kept.
struct FakeTokenEndpoint {
    std::map<std::string, std::pair<int, std::string>> answers;
    std::vector<URLRequest> requests;

    OAuthLoginFlow::Transport transport() {
        return [this](const URLRequest& request) -> AnyPublisher<DataAndResponse, URLError> {
            requests.push_back(request);
            const auto found = answers.find(request.url->absoluteString());
            const auto [status, body] =
                found == answers.end() ? std::pair{404, std::string("{}")} : found->second;
            return Just(DataAndResponse{dataFromString(body), std::make_shared<HTTPURLResponse>(
                                                                  *request.url, status, HTTPHeaders{})})
                .setFailureType<URLError>();
        };
    }
};

/// A query item of `url`.
inline std::optional<std::string> queryItem(const URL& url, std::string_view name) {
    for (const auto& item : URLComponents(url).queryItems().value_or(std::vector<URLQueryItem>{}))
        if (item.name == name)
            return item.value;
    return std::nullopt;
}

/// User defaults of their own in a folder that goes with the value.
struct ScratchDefaults {
    ScopedTemporaryDirectory folder{"two-app-defaults"};
    UserDefaults defaults{std::make_shared<DefaultsStore>(folder.path())};
};

} // namespace hvk::twoapp
