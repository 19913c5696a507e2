#pragma once
// The IAM back-end as the two-app login sees it: the shared operations plus the activation with a
// login token, the device tokens, the app PIN, the two fallbacks of the login and the password check.
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppModels.h"

#include <memory>
#include <string>

namespace hvk {

class ZezizodTwoAppProtocol : public ZezizodProtocol {
public:
    virtual Result<ZezizodAuthenticationResponse> activationAccess(const std::string& loginToken) const = 0;
    virtual Result<DeviceTokenResponse> registerDeviceToken(const RegisterDeviceTokenBody& body) const = 0;
    virtual Result<ZezizodAuthenticationResponse>
    deleteOldDeviceToken(const std::string& deviceTokenId) const = 0;
    virtual Result<ZezizodAuthenticationResponse> appPinAccess() const = 0;
    virtual Result<ZezizodAuthenticationResponse> setAppPin(const SetAppPinBody& body) const = 0;
    virtual Result<DeviceTokenResponse> retrieveDeviceToken(const std::string& deviceTokenId) const = 0;
    virtual Result<ZezizodAuthenticationResponse>
    deviceTokenCheck(const DeviceTokenCheckBody& body) const = 0;
    virtual Result<ZezizodAuthenticationResponse> biometricsFallback() const = 0;
    virtual Result<ZezizodAuthenticationResponse> appPinFallback() const = 0;
    virtual Result<ZezizodAuthenticationResponse> passwordCheck(const AppPinCheckBody& body) const = 0;
};

/// The REST client of both protocols: the shared operations are those of `ZezizodAPI` over the
/// same transport, the two-app ones go through its request pipeline.
class ZezizodTwoAppAPI final : public ZezizodTwoAppProtocol {
public:
    /// Resolves the transport from the dependency container.
    ZezizodTwoAppAPI();
    explicit ZezizodTwoAppAPI(std::shared_ptr<const ZezizodAPIPublishersProtocol> transport)
        : api_(std::move(transport)) {}

    const ZezizodAPI& api() const { return api_; }

    Result<ZezizodAuthenticationResponse> activationAccess(const std::string& loginToken) const override;
    Result<DeviceTokenResponse> registerDeviceToken(const RegisterDeviceTokenBody& body) const override;
    Result<ZezizodAuthenticationResponse>
    deleteOldDeviceToken(const std::string& deviceTokenId) const override;
    Result<ZezizodAuthenticationResponse> appPinAccess() const override;
    Result<ZezizodAuthenticationResponse> setAppPin(const SetAppPinBody& body) const override;
    Result<DeviceTokenResponse> retrieveDeviceToken(const std::string& deviceTokenId) const override;
    Result<ZezizodAuthenticationResponse> deviceTokenCheck(const DeviceTokenCheckBody& body) const override;
    Result<ZezizodAuthenticationResponse> biometricsFallback() const override;
    Result<ZezizodAuthenticationResponse> appPinFallback() const override;
    Result<ZezizodAuthenticationResponse> passwordCheck(const AppPinCheckBody& body) const override;

    Result<AppUpdateZezizodResponse> appUpdateCheck(const std::string& os,
                                                    const std::string& appVersion) const override {
        return api_.appUpdateCheck(os, appVersion);
    }
    Result<ZezizodAuthenticationResponse> appUpdateCheckContinue() const override {
        return api_.appUpdateCheckContinue();
    }
    Result<ZezizodAuthenticationResponse>
    selectAuthenticationOption(AuthenticationOption option) const override {
        return api_.selectAuthenticationOption(option);
    }
    Result<ZezizodAuthenticationResponse>
    authenticationAccess(ApplicationIdOption application) const override {
        return api_.authenticationAccess(application);
    }
    Result<Void> deleteOngoingAuthentication() const override { return api_.deleteOngoingAuthentication(); }
    Result<RetrieveTermsResponse> retrieveTermsOfServices() const override {
        return api_.retrieveTermsOfServices();
    }
    Result<ZezizodAuthenticationResponse> acceptTermsOfServices() const override {
        return api_.acceptTermsOfServices();
    }
    Result<MaintenanceZezizodResponse> maintenanceMessage() const override {
        return api_.maintenanceMessage();
    }
    Result<Zezizod2FADevicesResponse> protectedRetrieveZezizod2faDevices() const override {
        return api_.protectedRetrieveZezizod2faDevices();
    }
    Result<Zezizod2FAActivationChallengeResponse>
    protectedRetrieveZezizod2faActivationChallenge() const override {
        return api_.protectedRetrieveZezizod2faActivationChallenge();
    }
    Result<Void> protectedDeletePendingSelfService() const override {
        return api_.protectedDeletePendingSelfService();
    }
    Result<ZezizodDeviceActivationResponse> protectedStartDeviceActivation() const override {
        return api_.protectedStartDeviceActivation();
    }
    Result<ZezizodDeviceDeletionResponse> protectedStartDeviceDeletion() const override {
        return api_.protectedStartDeviceDeletion();
    }
    Result<ZezizodDeviceDeletionResponse> protectedRemoveDevice(const std::string& deviceId) const override {
        return api_.protectedRemoveDevice(deviceId);
    }

private:
    ZezizodAPI api_;
};

} // namespace hvk
