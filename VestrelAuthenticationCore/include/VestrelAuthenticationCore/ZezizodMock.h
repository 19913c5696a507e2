#pragma once
// A stand-in for the IAM client with fixed, successful answers, for previews, demonstrations and
// tests of the flows above it. It records nothing; every call answers the same way.
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "dispatch/Scheduler.h"

#include <cstdint>
#include <memory>

namespace hvk {

class ZezizodMock final : public ZezizodProtocol {
public:
    /// The main-queue scheduler of the dependency container.
    ZezizodMock();
    explicit ZezizodMock(SchedulerPtr mainQueue, NextAuthStep activationAccessNextStep = NextAuthStep::USERNAME_REQUIRED,
                         std::int64_t delay = 500);

    SchedulerPtr mainQueue;
    /// The step that `authenticationAccess` names.
    NextAuthStep activationAccessNextStep;
    /// Milliseconds before a delayed answer; read when the operation is called.
    std::int64_t delay;

    static constexpr const char* maintenanceItemId = "zezizod-mock-maintenance-1";

    Result<AppUpdateZezizodResponse> appUpdateCheck(const std::string& os, const std::string& appVersion) const override;
    Result<ZezizodAuthenticationResponse> appUpdateCheckContinue() const override;
    Result<ZezizodAuthenticationResponse> selectAuthenticationOption(AuthenticationOption option) const override;
    Result<ZezizodAuthenticationResponse> authenticationAccess(ApplicationIdOption application) const override;
    Result<Void> deleteOngoingAuthentication() const override;
    Result<RetrieveTermsResponse> retrieveTermsOfServices() const override;
    Result<ZezizodAuthenticationResponse> acceptTermsOfServices() const override;
    Result<MaintenanceZezizodResponse> maintenanceMessage() const override;
    Result<Zezizod2FADevicesResponse> protectedRetrieveZezizod2faDevices() const override;
    Result<Zezizod2FAActivationChallengeResponse> protectedRetrieveZezizod2faActivationChallenge() const override;
    Result<Void> protectedDeletePendingSelfService() const override;
    Result<ZezizodDeviceActivationResponse> protectedStartDeviceActivation() const override;
    Result<ZezizodDeviceDeletionResponse> protectedStartDeviceDeletion() const override;
    Result<ZezizodDeviceDeletionResponse> protectedRemoveDevice(const std::string& deviceId) const override;

private:
    template <class T> Result<T> immediate(T value) const {
        return Just(std::move(value)).template setFailureType<ZezizodAPIError>();
    }
    template <class T> Result<T> delayed(T value) const {
        return Just(std::move(value)).delay(std::chrono::milliseconds(delay), mainQueue).template setFailureType<ZezizodAPIError>();
    }
};

} // namespace hvk
