#pragma once
// The two-app back-end without a server: fixed answers that never fail, some after a delay on the
// main queue. Demonstrations, previews and tests of the two-app screens use it.
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppProtocol.h"
#include "dispatch/Scheduler.h"

#include <cstdint>

namespace hvk {

class ZezizodTwoAppMock final : public ZezizodTwoAppProtocol {
public:
    /// The main-queue scheduler of the dependency container.
    ZezizodTwoAppMock(std::int64_t delay, NextAuthStep activationAccessNextStep);
    ZezizodTwoAppMock(SchedulerPtr mainQueue, std::int64_t delay, NextAuthStep activationAccessNextStep);

    SchedulerPtr mainQueue;
    /// Milliseconds before a delayed answer.
    std::int64_t delay;
    /// Read when `activationAccess` or `authenticationAccess` is called.
    NextAuthStep activationAccessNextStep;

    static constexpr const char* maintenanceItemId = "zezizod-two-app-mock-maintenance";
    static constexpr const char* termsDocumentAddress =
        "https://www.vestrel.example/documents/general-terms.pdf";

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
                                                    const std::string& appVersion) const override;
    Result<ZezizodAuthenticationResponse> appUpdateCheckContinue() const override;
    Result<ZezizodAuthenticationResponse>
    selectAuthenticationOption(AuthenticationOption option) const override;
    Result<ZezizodAuthenticationResponse>
    authenticationAccess(ApplicationIdOption application) const override;
    Result<Void> deleteOngoingAuthentication() const override;
    Result<RetrieveTermsResponse> retrieveTermsOfServices() const override;
    Result<ZezizodAuthenticationResponse> acceptTermsOfServices() const override;
    Result<MaintenanceZezizodResponse> maintenanceMessage() const override;
    Result<Zezizod2FADevicesResponse> protectedRetrieveZezizod2faDevices() const override;
    Result<Zezizod2FAActivationChallengeResponse>
    protectedRetrieveZezizod2faActivationChallenge() const override;
    Result<Void> protectedDeletePendingSelfService() const override;
    Result<ZezizodDeviceActivationResponse> protectedStartDeviceActivation() const override;
    Result<ZezizodDeviceDeletionResponse> protectedStartDeviceDeletion() const override;
    Result<ZezizodDeviceDeletionResponse> protectedRemoveDevice(const std::string& deviceId) const override;

private:
    template <class T> Result<T> immediate(T value) const {
        return Just(std::move(value)).template setFailureType<ZezizodAPIError>();
    }
    template <class T> Result<T> delayed(T value) const {
        return Just(std::move(value))
            .delay(std::chrono::milliseconds(delay), mainQueue)
            .template setFailureType<ZezizodAPIError>();
    }
};

} // namespace hvk
